#pragma once
// Writes small PNG pictures for test fixtures: uncompressed (stored deflate blocks), 8-bit
// RGBA, so a test can state every pixel it needs.
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

// argb holds width x height colours, row by row, as 0xAARRGGBB. False when the file cannot
// be written.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& argb);

// A picture of one colour.
bool write_png(const std::string& path, int width, int height, std::uint32_t argb);

}  // namespace fixture
