/*
 * Loads one face with FreeType at a given pixel size and copies its rendered glyphs into bitmaps
 * that no longer depend on the library. The library is started first, then the face is opened and
 * scaled, and only then are metrics read and codes rendered one by one. A failing step throws
 * Error, and the smart pointers release what was opened up to then.
 */
#include "rasterise.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace fontgen {

namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

std::string hex(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// Rounds 26.6 fixed point, 64 units to the pixel, to whole pixels: 100 units (about 1.56 pixels)
// give (100 + 32) >> 6 = 2.
int pixels(FT_Pos value_26_6) {
    return static_cast<int>((value_26_6 + 32) >> 6);
}

Face open_face(FT_Library library, const std::string& path, double pixel_size) {
    FT_Face raw = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &raw) != 0) {
        throw Error{"cannot open the face " + path};
    }
    // Owned before scaling, so the throw below still frees the face.
    Face face(raw);
    const auto size_26_6 = static_cast<FT_F26Dot6>(std::lround(pixel_size * 64));
    // At 72 dpi a point equals a pixel, so the size counts as pixels per em.
    if (FT_Set_Char_Size(raw, 0, size_26_6, 72, 72) != 0) {
        throw Error{"the face " + path + " cannot be scaled"};
    }
    return face;
}

// Light hinting keeps the designed shapes and advances (rounded to whole pixels) and only
// snaps heights, which keeps small serifs crisp without squeezing the letters.
GlyphBitmap render(FT_Face face, std::uint32_t code, const std::string& path) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the face's missing-glyph shape, which would otherwise be drawn as the letter.
    if (index == 0) throw Error{path + " has no glyph for " + hex(code)};
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) {
        throw Error{path + " cannot render " + hex(code)};
    }
    // The slot belongs to the face and the next load overwrites it, so everything needed is copied
    // out.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A glyph without rows, such as a space, has no pixels whose mode could matter.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) {
        throw Error{path + " renders " + hex(code) + " in an unexpected pixel mode"};
    }
    GlyphBitmap glyph;
    glyph.code = code;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = pixels(slot->advance.x);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        // Rows may be padded, so they are found through the pitch and packed tightly here.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + glyph.width, glyph.coverage.begin() + y * glyph.width);
    }
    return glyph;
}

}  // namespace

RasterisedFace rasterise(const std::string& face_path, double pixel_size,
                         const std::vector<std::uint32_t>& codes) {
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) throw Error{"FreeType does not start"};
    Library library(raw);
    // Declared after the library and so destroyed before it, since closing FreeType also frees its
    // faces.
    Face face = open_face(raw, face_path, pixel_size);

    RasterisedFace result;
    result.line_spacing = pixels(face->size->metrics.height);
    result.capital_height = render(face.get(), 'H', face_path).top;
    for (std::uint32_t code : codes)
        result.glyphs.push_back(render(face.get(), code, face_path));
    return result;
}

}  // namespace fontgen
