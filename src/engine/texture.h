#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextureGpu;

// A picture on the renderer. The decoded RGBA pixels stay on the CPU side, because the game
// hit-tests transparent pixels, reads trail and maze maps and makes grey copies.
struct Texture {
    int width = 0;
    int height = 0;
    // Fraction of the stored texture that the picture covers (always 1 here: no padding).
    float u = 1.0f;
    float v = 1.0f;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, R G B A
    // No pixel has an alpha below 255, so the picture may be copied without blending.
    bool opaque = false;
    std::unique_ptr<TextureGpu> gpu;
    ~Texture();
};

// Largest picture side the loader accepts; bigger headers are refused before decoding.
constexpr int max_texture_side = 4096;

Texture* texture_blank(int width, int height, std::uint32_t argb);
// PNG or JPEG. A missing, undecodable or oversized file gives a small default texture and
// a log line.
Texture* texture_load(const std::string& path);
Texture* texture_from_pixels(int width, int height, const std::uint8_t* rgba);
void texture_delete(Texture* texture);
// The texture's RGBA pixels (a render target is read back from the renderer first).
const std::vector<std::uint8_t>& texture_pixels(Texture* texture);

struct RenderTarget;
// A render target over a texture; the whole logical screen maps onto the texture.
RenderTarget* target_create(Texture* texture);
// Selects where drawing goes: a target (cleared to transparent black when clear is set) or
// nullptr, the screen (never cleared here).
void target_select(RenderTarget* target, bool clear = true);
// Ends a target (the screen is selected again if it was the target); its texture stays.
void target_delete(RenderTarget* target);

}  // namespace engine
