/*
 * Builds the block font in two halves that must agree: a glyph table written as text, and an
 * all-white page picture that the table's rectangles point into.
 */
#include "font_fixture.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/texture.h"
#include "resources/images.h"

namespace fixture {

bool write_block_font(const std::string& path) {
    std::ofstream file(path);
    file << "zfi 1\nline_height " << block_line_height << "\npage " << block_size << ' '
         << block_size << '\n';
    file << "glyph 32 0 0 0 0 0 0 " << block_advance << '\n';
    // Codes 33 to 126 share the one block at 0, 0 of the page, so the page needs no more than a
    // single 8 x 8 picture.
    for (int code = 33; code < 127; ++code) {
        file << "glyph " << code << " 0 0 " << block_size << ' ' << block_size << " 0 0 "
             << block_advance << '\n';
    }
    return static_cast<bool>(file);
}

int load_block_font(resources::TAsphyreFonts& fonts, const std::string& folder,
                    const std::string& image_name) {
    const std::vector<std::uint8_t> white(block_size * block_size * 4, 255);
    resources::images_main.AddImage(
        {image_name, engine::texture_from_pixels(block_size, block_size, white.data())});
    const std::string path = folder + image_name + ".zfi";
    if (!write_block_font(path)) return -1;
    return resources::LoadFont(fonts, path, image_name);
}

}  // namespace fixture
