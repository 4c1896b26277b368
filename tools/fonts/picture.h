#pragma once
// An 8-bit RGBA picture with straight (not premultiplied) alpha.
#include <cstdint>
#include <vector>

namespace fontgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // row by row

    Picture() = default;
    Picture(int w, int h, Rgba fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    Rgba& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

}  // namespace fontgen
