#pragma once
// The renderer's side of a texture.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/texture.h"

namespace engine {

struct TextureGpu {
    SDL_Texture* texture = nullptr;
    // The "set" colour mode draws this white copy (alpha kept) tinted by the colour.
    SDL_Texture* mask = nullptr;
    bool mask_stale = true;
    bool target = false;      // made with target access
    unsigned generation = 0;  // renderer the SDL textures belong to
    // Size of the stored textures: the picture plus, on the software renderer, one column
    // and row repeating its right and bottom edges.
    int stored_w = 0;
    int stored_h = 0;

    void release();
    ~TextureGpu() { release(); }
};

namespace detail {

// A texture over the given R G B A pixels, uploaded when a renderer exists.
Texture* make_texture(int width, int height, std::vector<std::uint8_t> pixels);

// The SDL texture to draw (the mask for the "set" colour mode), made or remade for the
// current renderer as needed; nullptr without a renderer.
SDL_Texture* texture_for_drawing(const Texture& texture, bool mask);
// A texture of the R G B A bytes, with the software renderer's edge column and row.
SDL_Texture* upload_pixels(int width, int height, const std::uint8_t* rgba, bool target);
// Reads a render target's pixels back into texture.pixels.
void read_back(Texture& texture);
// Reads every render target's picture back, before the renderer is made again.
void keep_target_pictures();
// A texture being deleted is no render target's any more.
void forget_targets_of(const Texture* texture);

}  // namespace detail
}  // namespace engine
