#pragma once
#include <string>

namespace engine {

struct Sound;

// Opens the default sound device; without one the game runs silently (one log line).
bool sound_init();
bool sound_available();

// An Ogg Vorbis file fully decoded, playable on up to `voices` voices at once.
Sound* sound_load(const std::string& path, int voices);
void sound_delete(Sound* sound);
// False when its file could not be read or decoded, so that it plays silently.
bool sound_decoded(const Sound* sound);
// Plays on a free voice (or the oldest one) and gives its number.
int sound_play(Sound* sound, bool loop);
// voice -1: every voice of the sound.
void sound_stop(Sound* sound, int voice);
void sound_set_volume(Sound* sound, int voice, float volume);
void sound_stop_all();
void sound_set_global_volume(float volume);

// An Ogg Vorbis file streamed by a decoding thread of its own; gives a handle, 0 on failure.
int stream_play(const std::string& path, bool loop);
void stream_stop(int stream);
void stream_set_volume(int stream, float volume);
// Stops every stream still running, as the engine does when it shuts sound down.
void stream_stop_all();

}  // namespace engine
