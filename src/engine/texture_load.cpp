// Loading PNG and JPEG pictures: the header's size is checked before anything is decoded,
// and each format goes to its own decoder. Decoding touches neither the log nor the renderer,
// so pictures decoded ahead on a worker thread come out as those loaded at once.
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <string>

#include "engine/file_read.h"
#include "engine/image_header.h"
#include "engine/internal.h"
#include "engine/texture.h"
#include "engine/texture_decode.h"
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

constexpr const char* not_a_picture = "is neither a PNG nor a JPEG picture";

std::string size_text(std::uint32_t w, std::uint32_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

std::optional<std::string> size_problem(const detail::ImageHeader& header) {
    if (header.width == 0 || header.height == 0 || header.width > max_texture_side ||
        header.height > max_texture_side) {
        return "claims " + size_text(header.width, header.height) + " pixels, outside 1 to " +
               std::to_string(max_texture_side) + " a side";
    }
    return std::nullopt;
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

// Hands the decoder the file's bytes as it asks for them, telling the pace how far it has come.
struct PacedBytes {
    const std::string& bytes;
    std::size_t at = 0;
    std::size_t pixels = 0;
    const detail::DecodePace& pace;
};

PacedBytes& paced(SDL_RWops* stream) {
    return *static_cast<PacedBytes*>(stream->hidden.unknown.data1);
}

Sint64 paced_size(SDL_RWops* stream) {
    return static_cast<Sint64>(paced(stream).bytes.size());
}

Sint64 paced_seek(SDL_RWops* stream, Sint64 offset, int whence) {
    PacedBytes& source = paced(stream);
    const Sint64 size = paced_size(stream);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(source.at)
                                                : size;
    if (offset < -base || offset > size - base) return SDL_SetError("seek outside the picture");
    source.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(source.at);
}

std::size_t paced_read(SDL_RWops* stream, void* out, std::size_t size, std::size_t count) {
    PacedBytes& source = paced(stream);
    if (size == 0) return 0;
    const std::size_t objects = std::min(count, (source.bytes.size() - source.at) / size);
    const std::size_t end = source.at + objects * size;
    // The pixels come out about as fast as the file is read. Stopped, the decoder reads the
    // rest of the picture at once: a read cut short would have it print its error on the
    // standard error stream.
    source.pace(source.pixels * end / source.bytes.size());
    std::copy_n(source.bytes.data() + source.at, objects * size, static_cast<char*>(out));
    source.at = end;
    return objects;
}

std::size_t no_write(SDL_RWops*, const void*, std::size_t, std::size_t) {
    return 0;
}

int paced_close(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

SDL_RWops* open_bytes(PacedBytes& source) {
    if (!source.pace) {
        return SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->size = paced_size;
    stream->seek = paced_seek;
    stream->read = paced_read;
    stream->write = no_write;
    stream->close = paced_close;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &source;
    return stream;
}

}  // namespace

std::optional<std::string> detail::picture_head_problem(std::string_view head) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(head.data());
    if (auto header = detail::read_image_header(data, head.size())) return size_problem(*header);
    const bool jpeg = head.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (!jpeg) return std::string(not_a_picture);
    return std::nullopt;
}

std::optional<detail::DecodedPicture> detail::decode_picture(const std::string& bytes,
                                                             std::string& failure,
                                                             const DecodePace& pace) {
    keep_freed_memory();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto header = detail::read_image_header(data, bytes.size());
    if (!header) {
        failure = not_a_picture;
        return std::nullopt;
    }
    if (std::optional<std::string> problem = size_problem(*header)) {
        failure = *problem;
        return std::nullopt;
    }
    PacedBytes source{bytes, 0, std::size_t{header->width} * header->height, pace};
    SDL_RWops* stream = open_bytes(source);
    SDL_Surface* surface = nullptr;
    if (stream) {
        surface = header->format == detail::ImageFormat::png ? IMG_LoadPNG_RW(stream)
                                                             : IMG_LoadJPG_RW(stream);
        SDL_RWclose(stream);
    }
    if (!surface) {
        failure = std::string("cannot be decoded: ") + IMG_GetError();
        return std::nullopt;
    }
    DecodedPicture picture{surface->w, surface->h, rgba_pixels(surface)};
    SDL_FreeSurface(surface);
    if (picture.rgba.empty()) {
        failure = std::string("cannot be converted: ") + SDL_GetError();
        return std::nullopt;
    }
    return picture;
}

Texture* texture_load(const std::string& path, std::string* failure) {
    std::string why;
    const std::optional<std::string> bytes = read_file(
        path, FileKind::picture, detail::picture_head_bytes, detail::picture_head_problem, &why);
    if (!bytes) return default_texture(path, why, failure);
    std::optional<detail::DecodedPicture> picture = detail::decode_picture(*bytes, why);
    if (!picture) return default_texture(path, why, failure);
    return detail::make_texture(picture->width, picture->height, std::move(picture->rgba));
}

}  // namespace engine
