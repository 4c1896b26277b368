// Textures: the R G B A pixels on the CPU side and their copies on the renderer.
#include "engine/texture.h"

#include <algorithm>
#include <vector>

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/screen_rows.h"
#include "engine/texture_gpu.h"

namespace engine {

// Defined here, where TextureGpu is a complete type, as the unique_ptr's deleter needs.
Texture::~Texture() = default;

// Destroys the SDL textures and drops every copy derived from the picture; the CPU pixels belong
// to Texture and stay. The pointers end up null, so the destructor may run this again after an
// explicit call.
void TextureGpu::release() {
    // A texture of a renderer that is gone was freed with it.
    if (generation == detail::render().generation && detail::state().renderer) {
        // Pending geometry may still draw from these textures.
        if (detail::batch_pending_uses(texture) || detail::batch_pending_uses(mask)) {
            detail::batch_submit();
        }
        if (texture) SDL_DestroyTexture(texture);
        if (mask) SDL_DestroyTexture(mask);
    }
    texture = nullptr;
    mask = nullptr;
    mask_stale = true;
    premultiplied.clear();
    // clear alone would keep the memory reserved.
    premultiplied.shrink_to_fit();
    tinted.clear();
    tinted.shrink_to_fit();
    turned.reset();
    turned_part.reset();
    regions.clear();
}

namespace detail {

namespace {

// Makes the white copy from the CPU pixels, keeping alpha: (10, 20, 30, 128) becomes (255, 255,
// 255, 128), so a tint shows as its own colour. A render target is read back first, since its CPU
// pixels may be older than its picture.
void make_mask(const Texture& texture) {
    TextureGpu& gpu = *texture.gpu;
    if (gpu.target) read_back(const_cast<Texture&>(texture));
    std::vector<std::uint8_t> white = texture.pixels;
    for (std::size_t i = 0; i + 3 < white.size(); i += 4) {
        white[i] = white[i + 1] = white[i + 2] = 255;
    }
    // Queued quads may still draw from the old mask, so they go out before it is destroyed.
    if (batch_pending_uses(gpu.mask)) batch_submit();
    if (gpu.mask) SDL_DestroyTexture(gpu.mask);
    gpu.mask = upload_pixels(texture.width, texture.height, white.data(), false);
    gpu.mask_stale = false;
}

// The pixels must hold width * height * 4 bytes; nothing here checks it. The caller owns the
// result and ends it with texture_delete.
Texture* new_texture(int width, int height, bool opaque, std::vector<std::uint8_t> pixels) {
    auto* texture = new Texture;
    texture->width = width;
    texture->height = height;
    texture->opaque = opaque;
    texture->pixels = std::move(pixels);
    texture->gpu = std::make_unique<TextureGpu>();
    return texture;
}

}  // namespace

bool all_opaque(const std::vector<std::uint8_t>& pixels) {
    // Starts at the first pixel's alpha byte and steps by whole pixels. An empty buffer counts as
    // opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 255) return false;
    }
    return true;
}

Texture* make_texture(int width, int height, std::vector<std::uint8_t> pixels, bool upload) {
    // Worked out before the pixels are moved away on the next line.
    const bool opaque = all_opaque(pixels);
    Texture* texture = new_texture(width, height, opaque, std::move(pixels));
    if (upload) texture_for_drawing(*texture, false);
    return texture;
}

// The software renderer blends a picture stored in the screen's own byte order about twice as
// fast as one that it must reorder pixel by pixel; other renderers take R G B A bytes as the
// CPU copy holds them. Padded with the software renderer's edge column and row.
StoredPixels stored_pixels(int width, int height, const std::uint8_t* rgba, bool software) {
    const int pad = software ? 1 : 0;
    StoredPixels stored{
        software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32, (width + pad) * 4, {}};
    // A 3 x 2 picture for the software renderer gets a pitch of 16 and 3 rows, 48 bytes; for
    // another renderer a pitch of 12 and 2 rows, 24 bytes.
    stored.bytes.resize(static_cast<std::size_t>(stored.pitch) * (height + pad));
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, stored.format,
                      stored.bytes.data(), stored.pitch);
    if (pad) {
        // The repeated right column, then the bottom row with its corner.
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = stored.bytes.data() + static_cast<std::size_t>(y) * stored.pitch;
            // At width 3 this copies bytes 8 to 11 of the row to 12 to 15. Width and height must
            // be at least 1, or the source would lie before the row.
            std::copy_n(row + (width - 1) * 4, 4, row + width * 4);
        }
        const auto last = static_cast<std::size_t>(height - 1) * stored.pitch;
        // Copies a full pitch, so the corner comes from the last row's repeated pixel; the right
        // column must be done first.
        std::copy_n(stored.bytes.data() + last, stored.pitch,
                    stored.bytes.data() + last + stored.pitch);
    }
    return stored;
}

namespace {

SDL_Texture* upload_stored(int width, int height, const StoredPixels& stored, bool target) {
    SDL_Renderer* renderer = state().renderer;
    if (!renderer) return nullptr;
    // Follows the current renderer, so the stored bytes must have been made for the same kind:
    // their pitch and row count have to match this size.
    const int pad = render().software ? 1 : 0;
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, stored.format, target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
        width + pad, height + pad);
    if (!texture) {
        log("Texture: cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
            " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, stored.bytes.data(), stored.pitch);
    SDL_SetTextureScaleMode(texture, pad ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

// Makes the texture's SDL textures anew for the current renderer.
void upload(const Texture& texture, const StoredPixels& stored) {
    TextureGpu& gpu = *texture.gpu;
    // The old pointers are overwritten, not destroyed, so this may run only when there are none or
    // their renderer is gone.
    gpu.texture = nullptr;
    gpu.mask = nullptr;
    gpu.mask_stale = true;
    // Set before the texture is created: if that fails, texture_for_drawing returns nullptr for
    // this renderer and does not try again at each draw.
    gpu.generation = render().generation;
    const int pad = render().software ? 1 : 0;
    gpu.stored_w = texture.width + pad;
    gpu.stored_h = texture.height + pad;
    gpu.texture = upload_stored(texture.width, texture.height, stored, gpu.target);
}

}  // namespace

SDL_Texture* upload_pixels(int width, int height, const std::uint8_t* rgba, bool target) {
    return upload_stored(width, height, stored_pixels(width, height, rgba, render().software),
                         target);
}

// Does the work of make_texture that needs no renderer. The kind of renderer comes in as an
// argument, so the global render state is not read here.
ReadyPicture ready_picture(int width, int height, std::vector<std::uint8_t> rgba, bool software) {
    ReadyPicture picture{width, height, all_opaque(rgba), software, {}, {}, {}};
    picture.stored = stored_pixels(width, height, rgba.data(), software);
    if (software) {
        // One 32-bit value per pixel, hence a quarter of the byte count.
        picture.premultiplied.resize(rgba.size() / 4);
        pixel_rows::premultiply(rgba.data(), picture.premultiplied.data(),
                                picture.premultiplied.size());
    }
    // Moved last, because the steps above still read these bytes.
    picture.pixels = std::move(rgba);
    return picture;
}

Texture* make_ready_texture(ReadyPicture picture) {
    Texture* texture =
        new_texture(picture.width, picture.height, picture.opaque, std::move(picture.pixels));
    // Bytes stored for another kind of renderer are made again at the first use.
    if (state().renderer && picture.software == render().software) {
        upload(*texture, picture.stored);
        // Taken over only along with the stored bytes; otherwise the prepared copy is dropped with
        // the argument.
        texture->gpu->premultiplied = std::move(picture.premultiplied);
    }
    return texture;
}

// Uploads when the texture's generation differs from the renderer's, and builds the mask only when
// it is asked for and stale. The result can still be nullptr if SDL could not create the texture.
SDL_Texture* texture_for_drawing(const Texture& texture, bool mask) {
    if (!state().renderer || !texture.gpu) return nullptr;
    make_whole(texture);
    TextureGpu& gpu = *texture.gpu;
    if (gpu.generation != render().generation) {
        // First use, or the screen was opened again: the old SDL textures are gone.
        upload(texture, stored_pixels(texture.width, texture.height, texture.pixels.data(),
                                      render().software));
    }
    if (!mask) return gpu.texture;
    if (gpu.mask_stale) make_mask(texture);
    return gpu.mask;
}

// Without a texture on the current renderer the CPU pixels stay as they were. Otherwise the
// picture is completed first, then read through a short switch of SDL's target.
void read_back(Texture& texture) {
    SDL_Renderer* renderer = state().renderer;
    TextureGpu& gpu = *texture.gpu;
    if (!renderer || !gpu.texture || gpu.generation != render().generation) return;
    // Queued quads must land before the picture is read, and the next call brings over what the
    // engine wrote into the target's surface.
    batch_submit();
    canvas_level_of(texture);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // SDL reads pixels only from the selected target, so this texture takes that place until the
    // read is done.
    SDL_SetRenderTarget(renderer, gpu.texture);
    // The picture's size without the software renderer's extra column and row, which matches what
    // texture.pixels holds.
    SDL_Rect rect{0, 0, texture.width, texture.height};
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, texture.pixels.data(),
                         texture.width * 4);
    SDL_SetRenderTarget(renderer, previous);
    refresh_view();  // switching targets drops the clip rectangle
}

}  // namespace detail

// Sides below 1 are raised to 1, so there is at least one pixel. The colour is reordered for the
// CPU copy: 0x80FF0000 fills the picture with the bytes FF 00 00 80.
Texture* texture_blank(int width, int height, std::uint32_t argb) {
    width = std::max(1, width);
    height = std::max(1, height);
    const std::uint8_t rgba[4] = {
        static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
        static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = rgba[i % 4];
    return detail::make_texture(width, height, std::move(pixels));
}

// The bytes are copied, so the caller keeps its buffer, which must hold width * height * 4 of
// them. A null pointer or a side below 1 gives a single transparent pixel.
Texture* texture_from_pixels(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return texture_blank(1, 1, 0);
    return detail::make_texture(
        width, height,
        std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(width) * height * 4));
}

void texture_delete(Texture* texture) {
    if (!texture) return;
    detail::Render& r = detail::render();
    // The screen is selected while the texture still exists, since leaving a target may still use
    // its picture; then the targets let go of it, and only then is it deleted, which frees its SDL
    // textures too.
    if (r.target && r.target->texture == texture) target_select(nullptr, false);
    detail::forget_targets_of(texture);
    delete texture;
}

// The reference points into the texture itself and ends with it. For null it is a shared empty
// vector, so callers must check the size before indexing.
const std::vector<std::uint8_t>& texture_pixels(Texture* texture) {
    static const std::vector<std::uint8_t> none;
    if (!texture) return none;
    if (texture->gpu->target) detail::read_back(*texture);
    detail::make_whole(*texture);
    return texture->pixels;
}

}  // namespace engine
