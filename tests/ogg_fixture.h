#pragma once
// Writes small Ogg Vorbis files for the sound tests and benchmarks.
#include <string>

namespace fixture {

struct Tone {
    double seconds = 0.2;
    int channels = 1;
    int rate = 44100;
    double frequency = 440.0;
    float amplitude = 0.5f;  // of full scale
};

// A sine tone on every channel; false when the file cannot be written.
bool write_tone_ogg(const std::string& path, const Tone& tone = {});

}  // namespace fixture
