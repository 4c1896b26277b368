// Bitmap fonts: a ".zfi" glyph table and a page picture that the caller owns.
#include "engine/font.h"

#include "engine/file_read.h"
#include "engine/internal.h"
#include "engine/text_layout.h"
#include "engine/zfi.h"

namespace engine {

// The line height is kept beside the table so that font_set_line_height can override it without
// altering the parsed value. `page` is borrowed: font_delete leaves the texture alone.
struct Font {
    detail::GlyphTable table;
    int line_height = 0;
    const Texture* page = nullptr;
};

namespace detail {

// The pointer leads into the font's own table, so it must not be used after font_delete; nullptr
// means the table has no glyph for the code.
const Glyph* find_glyph(const Font& font, std::uint32_t code) {
    auto found = font.table.glyphs.find(code);
    return found == font.table.glyphs.end() ? nullptr : &found->second;
}

const GlyphTable& glyph_table(const Font& font) {
    return font.table;
}
const Texture* glyph_page(const Font& font) {
    return font.page;
}
int line_height_of(const Font& font) {
    return font.line_height;
}

}  // namespace detail

Font* font_load(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = read_file(path, FileKind::glyph_table, &why);
    if (!text) {
        // read_file stays silent about a missing file, so this line is what puts a missing font in
        // the log.
        detail::log("Font: \"" + path + "\" " + why);
        return nullptr;
    }
    auto table = detail::parse_zfi(*text);
    if (!table) {
        detail::log("Font: \"" + path + "\" is not a valid glyph table");
        return nullptr;
    }
    auto* font = new Font;
    // Copied before the table is moved out on the next line.
    font->line_height = table->line_height;
    font->table = std::move(*table);
    return font;
}

void font_delete(Font* font) {
    delete font;
}

void font_set_page(Font* font, const Texture* page) {
    if (font) font->page = page;
}

void font_page_size(const Font* font, int& width, int& height) {
    width = font ? font->table.page_w : 0;
    height = font ? font->table.page_h : 0;
}

int font_line_height(const Font* font) {
    return font ? font->line_height : 0;
}

void font_set_line_height(Font* font, int height) {
    if (font) font->line_height = height;
}

}  // namespace engine
