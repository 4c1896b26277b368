#pragma once
// The renderer's side of a texture.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/regions.h"
#include "engine/screen_shown.h"
#include "engine/texture.h"
#include "engine/turned.h"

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
    // The picture premultiplied by its alpha, A R G B, made as it is first copied straight
    // onto the headless screen untinted (see screen_copy.cpp).
    std::vector<std::uint32_t> premultiplied;
    // A small picture's premultiplied copy under the tint of the colour it was last copied in
    // twice running (see screen_copy.cpp); that colour, as a vertex holds it.
    std::vector<std::uint32_t> tinted;
    std::uint32_t tinted_colour = 0;
    // The part of each row that shows at each alpha, for blended and added copies (see
    // screen_shown.h).
    detail::ShownSpans shown;
    // A render target's CPU pixels and premultiplied copy are older than what was drawn into it.
    bool pixels_stale = true;
    // Turned copies, made as the software renderer draws the picture turned.
    std::unique_ptr<detail::TurnedCopies, detail::TurnedCopiesDeleter> turned;
    // Of a large turned copy made in parts, what is made so far; none once it is whole.
    std::unique_ptr<detail::TurnedPart> turned_part;
    // Parts of the picture drawn turned in a window (see regions.h).
    std::vector<detail::Region> regions;

    void release();
    ~TextureGpu() { release(); }
};

namespace detail {

bool all_opaque(const std::vector<std::uint8_t>& pixels);
// A texture over the given R G B A pixels, uploaded when a renderer exists, or else at its
// first use by the renderer.
Texture* make_texture(int width, int height, std::vector<std::uint8_t> pixels, bool upload = true);

// A picture's bytes in the layout the renderer keeps them in.
struct StoredPixels {
    Uint32 format;
    int pitch;
    std::vector<std::uint8_t> bytes;
};
// For the software renderer or another one; any thread may make them.
StoredPixels stored_pixels(int width, int height, const std::uint8_t* rgba, bool software);

// A picture with everything a texture needs worked out, which any thread may do, so that
// making the texture costs the main thread little more than handing the bytes over.
struct ReadyPicture {
    int width = 0;
    int height = 0;
    bool opaque = false;
    bool software = false;             // the kind of renderer the stored bytes are for
    std::vector<std::uint8_t> pixels;  // R G B A
    StoredPixels stored;
    // For the software renderer, the premultiplied copy its screen's copies read (see
    // TextureGpu), made here so that a picture's first tinted or scaled copy does not pay for it.
    std::vector<std::uint32_t> premultiplied;
};
ReadyPicture ready_picture(int width, int height, std::vector<std::uint8_t> rgba, bool software);
// The same texture make_texture gives for these pixels.
Texture* make_ready_texture(ReadyPicture picture);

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
