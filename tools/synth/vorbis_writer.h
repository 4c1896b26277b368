#pragma once
// Ogg Vorbis encoding of a finished mix.
#include <string>
#include <vector>

namespace synth {

// Writes channel-interleaved samples as Ogg Vorbis at the VBR quality (-0.1 .. 1). The stream
// serial number is fixed, so the same samples always give the same file. Throws on failure.
void write_ogg_vorbis(const std::string& path, const std::vector<float>& interleaved, int channels,
                      int rate, float quality);

}  // namespace synth
