#pragma once
// The music player: one Ogg Vorbis file at a time, streamed by the engine from the music
// folder.
#include <string>

namespace resources {

class tmusic {
public:
    void SetMusicFolder(const std::string& folder);  // ends in "/"
    // Streams folder + name + ".ogg" at the player's volume.
    void PlayMusic(const std::string& name, bool loop);
    void StopMusic();
    void ApplyMusicVolume();

    int stream = 0;  // the engine's handle of the latest stream
    std::string folder;
    int volume = 0;  // 0 to 100
};

extern tmusic music;
// The music volume when a fade-out began: the quit confirmation, the diary's start of a
// chapter and the level start fade from and back to it.
extern int quit_volume;

}  // namespace resources
