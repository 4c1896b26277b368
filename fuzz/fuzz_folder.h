#pragma once
// A per-user folder and data folder of the fuzzers' own, so that readers which take a path
// read the fuzzer's input through the game's own file reading.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Made once per process: a temporary folder standing as both the per-user folder (with the
// profile "Fuzz" active) and the data folder.
const std::string& folder();
// The active profile's save folder inside it.
std::string save_folder();
// Replaces the file with the input's bytes.
void write_input(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
