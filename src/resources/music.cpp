/*
 * Passes the music to the engine as a stream and keeps its handle in stream, which stopping and
 * volume changes act on; PlayMusic applies the volume itself after each start.
 */
#include "resources/music.h"

#include "engine/sound.h"
#include "resources/missing_assets.h"

namespace resources {

tmusic music;
int quit_volume = 0;

void tmusic::SetMusicFolder(const std::string& music_folder) {
    folder = music_folder;
}

void tmusic::PlayMusic(const std::string& name, bool loop) {
    stream = engine::stream_play(folder + name + ".ogg", loop);
    if (stream == 0) report_missing_asset("music", name);
    ApplyMusicVolume();
}

void tmusic::StopMusic() {
    engine::stream_stop(stream);
}

void tmusic::ApplyMusicVolume() {
    engine::stream_set_volume(stream, static_cast<float>(volume) / 100.0f);
}

}  // namespace resources
