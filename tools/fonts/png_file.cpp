/*
 * Encodes a picture with libpng into a file opened for binary writing. The file handle closes
 * itself on each way out, while the libpng structures are destroyed by hand before each return
 * that follows their creation.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace fontgen {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool write_png(const std::string& path, const Picture& picture) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error in a later call jumps back here and makes setjmp return nonzero, so this must
    // stand before the first call that writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        const Rgba* row = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
        png_write_row(png, reinterpret_cast<png_const_bytep>(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Bytes may still sit in the stdio buffer, so a full disk can show up only at this flush.
    return std::fflush(file.get()) == 0;
}

}  // namespace fontgen
