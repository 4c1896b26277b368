#pragma once
// The sound bank: every effect of the sounds folder decoded once and played by name, plus the
// current scene's ambience loop, streamed from its file while it plays, like the music.
#include <array>
#include <string>

namespace engine {
struct Sound;
}

namespace resources {

struct tsound {
    std::string name;  // the file name without extension
    engine::Sound* sound = nullptr;
    int channel = 0;  // the voice of the most recent play
};

class tsounds {
public:
    static constexpr int capacity = 513;
    static constexpr int effect_voices = 8;

    // Adds the folder's files in listing order, except the scene ambience loops "scene1.ogg"
    // to "scene12.ogg" (case-sensitive). Files beyond the bank's capacity are left out.
    void LoadSounds(const std::string& folder);
    // Starts decoding the effects that LoadSounds will load, on a worker thread, so that the
    // loading takes them decoded.
    static void PrepareSounds(const std::string& folder);
    // The first entry named exactly `name`; 0 when there is none.
    int IndexOfSound(const std::string& name) const;
    // A scene name ("scene1" to "scene12") replaces the ambience loop, which streams at the
    // volume of the moment; any other name plays its effect on a free voice. A name the bank
    // lacks plays entry 0, an empty bank nothing.
    void PlaySound(const std::string& name, bool loop);
    // A scene name stops the ambience loop's stream; an effect stops its latest play.
    void StopSound(const std::string& name);
    // Sets every effect's latest voice to `volume`; the ambience loop keeps its own.
    void ApplySoundVolume();
    // Frees every loaded sound; the program calls it once the engine has shut down.
    void ReleaseSounds();

    int ambience = 0;  // the ambience loop's stream; 0 while none plays
    int volume = 0;    // 0 to 100
    std::array<tsound, capacity> entries;
    int count = 0;

private:
    // The entry a play or stop of `name` acts on, or nullptr when the bank is empty; a name
    // the bank lacks is reported as a missing asset.
    tsound* effect_for(const std::string& name);
    void release_ambience();
};

extern tsounds sounds;

}  // namespace resources
