// Loading PNG and JPEG pictures: the header's size is checked before anything is decoded,
// and each format goes to its own decoder.
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <string>

#include "engine/file_read.h"
#include "engine/image_header.h"
#include "engine/internal.h"
#include "engine/texture.h"
#include "engine/texture_gpu.h"

namespace engine {

namespace {

constexpr int default_side = 16;

Texture* default_texture(const std::string& path, const std::string& reason, std::string* failure) {
    detail::log("Texture: \"" + path + "\" " + reason + "; using the default texture");
    if (failure) *failure = reason;
    return texture_blank(default_side, default_side, 0x00FFFFFF);
}

// A scene change releases one image set and loads the next. By default the C library hands
// large freed blocks back to the system, and every picture then faults its memory back in
// page by page, which costs more than a third of the decoding; keeping them is far cheaper.
void keep_freed_memory() {
#ifdef __GLIBC__
    static const bool set = [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)set;
#endif
}

std::string size_text(std::uint32_t w, std::uint32_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// The decoded surface's pixels as R G B A bytes.
std::vector<std::uint8_t> rgba_pixels(SDL_Surface* surface) {
    const std::size_t row_bytes = static_cast<std::size_t>(surface->w) * 4;
    const std::size_t size = row_bytes * surface->h;
    const auto* first = static_cast<const std::uint8_t*>(surface->pixels);
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
        static_cast<std::size_t>(surface->pitch) == row_bytes) {
        return std::vector<std::uint8_t>(first, first + size);  // pictures with alpha
    }
    std::vector<std::uint8_t> pixels(size);
    if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(), surface->w * 4);
        return pixels;
    }
    // Palettes (and their transparent colour key) need the surface converter.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return {};
    for (int y = 0; y < converted->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(converted->pixels) +
                          static_cast<std::size_t>(y) * converted->pitch;
        std::copy_n(row, row_bytes, pixels.begin() + y * row_bytes);
    }
    SDL_FreeSurface(converted);
    return pixels;
}

}  // namespace

Texture* texture_load(const std::string& path, std::string* failure) {
    keep_freed_memory();
    std::string why;
    const std::optional<std::string> bytes = read_file(path, FileKind::picture, &why);
    if (!bytes) return default_texture(path, why, failure);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto header = detail::read_image_header(data, bytes->size());
    if (!header) return default_texture(path, "is neither a PNG nor a JPEG picture", failure);
    if (header->width == 0 || header->height == 0 || header->width > max_texture_side ||
        header->height > max_texture_side) {
        return default_texture(path,
                               "claims " + size_text(header->width, header->height) +
                                   " pixels, outside 1 to " + std::to_string(max_texture_side) +
                                   " a side",
                               failure);
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(bytes->size()));
    SDL_Surface* surface = header->format == detail::ImageFormat::png ? IMG_LoadPNG_RW(stream)
                                                                      : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!surface) {
        return default_texture(path, std::string("cannot be decoded: ") + IMG_GetError(), failure);
    }
    std::vector<std::uint8_t> pixels = rgba_pixels(surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (pixels.empty()) {
        return default_texture(path, std::string("cannot be converted: ") + SDL_GetError(),
                               failure);
    }
    return detail::make_texture(w, h, std::move(pixels));
}

}  // namespace engine
