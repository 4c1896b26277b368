// Sound effects: whole files decoded into one buffer each, played on a fixed set of voices.
// Without a device (or headless) the voices are kept by the clock alone, so the game sees the
// same voice numbers either way.
#include "engine/sound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/app.h"
#include "engine/internal.h"
#include "engine/sound_decode.h"

namespace engine {

struct Voice {
    ALuint source = 0;               // 0 when the sound has no output
    unsigned long long started = 0;  // order of the voice's latest play among all plays
    // Without a source a voice is busy until it is stopped or its sound has run out.
    bool active = false;
    bool looping = false;
    double ends_ms = 0;
};

struct Sound {
    std::string name;  // the file name, for the log and the recorded calls
    ALuint buffer = 0;
    double length_ms = 0;
    std::vector<Voice> voices;
};

namespace {

using headless::SoundCall;

// The bank holds up to 513 effects of 8 voices each; OpenAL Soft's default of 256 sources
// would not cover it.
constexpr ALCint kMonoSources = 4096;
constexpr ALCint kStereoSources = 512;

struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Sound*> sounds;  // every sound not deleted, released at shutdown
    unsigned long long plays = 0;
};

Output& output() {
    static Output out;
    return out;
}

std::string file_name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

void close_device() {
    Output& out = output();
    alcMakeContextCurrent(nullptr);
    if (out.context != nullptr) alcDestroyContext(out.context);
    if (out.device != nullptr) alcCloseDevice(out.device);
    out.context = nullptr;
    out.device = nullptr;
}

bool upload(Sound& sound, const detail::Pcm& pcm) {
    alGetError();
    const ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alGenBuffers(1, &sound.buffer);
    alBufferData(sound.buffer, format, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(pcm.samples[0])), pcm.rate);
    for (Voice& voice : sound.voices) {
        alGenSources(1, &voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(sound.buffer));
    }
    return alGetError() == AL_NO_ERROR;
}

void release(Sound& sound) {
    for (Voice& voice : sound.voices) {
        if (voice.source == 0) continue;
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
        voice.source = 0;
    }
    if (sound.buffer != 0) alDeleteBuffers(1, &sound.buffer);
    sound.buffer = 0;
}

bool busy(const Voice& voice) {
    if (voice.source != 0) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }
    return voice.active && (voice.looping || time_ms() < voice.ends_ms);
}

int pick_voice(const Sound& sound) {
    const auto& voices = sound.voices;
    const auto free =
        std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !busy(v); });
    if (free != voices.end()) return static_cast<int>(free - voices.begin());
    const auto oldest =
        std::min_element(voices.begin(), voices.end(),
                         [](const Voice& a, const Voice& b) { return a.started < b.started; });
    return static_cast<int>(oldest - voices.begin());
}

void stop_voice(Voice& voice) {
    voice.active = false;
    if (voice.source != 0) alSourceStop(voice.source);
}

// Calls `action` on the voice asked for, or on every voice for -1; other numbers do nothing.
template <typename Action>
void for_voices(Sound& sound, int voice, Action action) {
    if (voice == -1) {
        for (Voice& v : sound.voices) {
            action(v);
        }
    } else if (voice >= 0 && voice < static_cast<int>(sound.voices.size())) {
        action(sound.voices[voice]);
    }
}

}  // namespace

bool sound_init() {
    Output& out = output();
    if (out.context != nullptr) return true;
    if (detail::state().headless) {
        detail::log("Sound: headless, no output device; sound calls are recorded");
        return false;
    }
    out.device = alcOpenDevice(nullptr);
    if (out.device == nullptr) {
        detail::log("Sound: no output device, the game runs silently");
        return false;
    }
    const ALCint attributes[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources,
                                 0};
    out.context = alcCreateContext(out.device, attributes);
    if (out.context == nullptr || alcMakeContextCurrent(out.context) == ALC_FALSE) {
        close_device();
        detail::log("Sound: the output device gave no context, the game runs silently");
        return false;
    }
    const ALCchar* name = alcGetString(out.device, ALC_DEVICE_SPECIFIER);
    detail::log(std::string("Sound: output on \"") + (name != nullptr ? name : "") + "\"");
    return true;
}

bool sound_available() {
    return output().context != nullptr;
}

Sound* sound_load(const std::string& path, int voices) {
    auto* sound = new Sound;
    sound->name = file_name(path);
    sound->voices.resize(static_cast<std::size_t>(std::max(voices, 1)));
    detail::Pcm pcm;
    if (!detail::sound_ahead_take(path, pcm) && !detail::decode_ogg(path, pcm)) {
        detail::log("Sound: cannot decode \"" + path + "\", it plays silently");
    } else {
        if (pcm.damaged) detail::log_damaged_sound(path);
        const auto frames = static_cast<double>(pcm.samples.size() / pcm.channels);
        sound->length_ms = 1000.0 * frames / pcm.rate;
        if (sound_available() && !upload(*sound, pcm)) {
            release(*sound);
            detail::log("Sound: no room for \"" + path + "\" on the device, it plays silently");
        }
    }
    output().sounds.push_back(sound);
    detail::record_sound({SoundCall::load, sound->name, static_cast<int>(sound->voices.size())});
    return sound;
}

bool sound_decoded(const Sound* sound) {
    return sound != nullptr && sound->length_ms > 0;
}

void sound_delete(Sound* sound) {
    if (sound == nullptr) return;
    release(*sound);
    auto& sounds = output().sounds;
    sounds.erase(std::remove(sounds.begin(), sounds.end(), sound), sounds.end());
    detail::record_sound({SoundCall::release, sound->name});
    delete sound;
}

int sound_play(Sound* sound, bool loop) {
    if (sound == nullptr) return -1;
    const int index = pick_voice(*sound);
    Voice& voice = sound->voices[index];
    voice.started = ++output().plays;
    voice.active = true;
    voice.looping = loop;
    voice.ends_ms = time_ms() + sound->length_ms;
    if (voice.source != 0) {
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(voice.source);  // a voice taken from an older play starts over
    }
    detail::record_sound({SoundCall::play, sound->name, index, loop});
    return index;
}

void sound_stop(Sound* sound, int voice) {
    if (sound == nullptr) return;
    for_voices(*sound, voice, stop_voice);
    detail::record_sound({SoundCall::stop, sound->name, voice});
}

void sound_set_volume(Sound* sound, int voice, float volume) {
    if (sound == nullptr) return;
    const float gain = std::max(volume, 0.0f);
    for_voices(*sound, voice, [gain](Voice& v) {
        if (v.source != 0) alSourcef(v.source, AL_GAIN, gain);
    });
    detail::record_sound({SoundCall::voice_volume, sound->name, voice, false, volume});
}

void sound_stop_all() {
    for (Sound* sound : output().sounds) {
        for (Voice& voice : sound->voices)
            stop_voice(voice);
    }
    detail::record_sound({SoundCall::stop_all, ""});
}

void sound_set_global_volume(float volume) {
    if (sound_available()) alListenerf(AL_GAIN, std::max(volume, 0.0f));
    detail::record_sound({SoundCall::global_volume, "", -1, false, volume});
}

// The sounds themselves outlive the device: the game keeps its handles until the process ends.
void detail::sound_shutdown() {
    stream_stop_all();
    for (Sound* sound : output().sounds)
        release(*sound);
    close_device();
}

}  // namespace engine
