#pragma once
// A tiny bitmap font for tests: every printable ASCII character is a solid 8 x 8 block that
// advances the pen 10 pixels (the space advances without a picture), on 16-pixel lines, so a
// test can say exactly where each glyph lands.
#include <string>

#include "resources/fonts.h"

namespace fixture {

constexpr int block_size = 8;
constexpr int block_advance = 10;
constexpr int block_line_height = 16;

// Writes the glyph table; false when the file cannot be written.
bool write_block_font(const std::string& path);

// Puts a white block page into images_main under `image_name`, writes the glyph table into
// `folder` and loads the font into `fonts`; the font's index.
int load_block_font(resources::TAsphyreFonts& fonts, const std::string& folder,
                    const std::string& image_name = "font1");

}  // namespace fixture
