/*
 * Checks each font's glyph table by parsing it with the game's own reader, then compares the page
 * size it declares with the size in its picture's header. The glyphs' places are only meaningful
 * if the picture covers the whole page.
 */
#include "fonts.h"

#include <optional>
#include <string>

#include "engine/file_read.h"
#include "engine/image_header.h"
#include "engine/texture_decode.h"
#include "engine/zfi.h"

namespace check {

namespace {

// The picture's size from its header, the way the game's loader reads it first.
std::optional<engine::detail::ImageHeader> page_picture(const std::string& folder, int font) {
    // The .png is tried first and the .jpg only if that cannot be read. A .png that is read but
    // has a bad header gives no size, and the .jpg is not tried.
    for (const char* extension : {".png", ".jpg"}) {
        const std::string path = folder + "images/font" + std::to_string(font) + extension;
        std::optional<std::string> bytes =
            engine::read_file(path, engine::FileKind::picture, engine::detail::picture_head_bytes,
                              engine::detail::picture_head_problem);
        if (!bytes) continue;
        return engine::detail::read_image_header(
            reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    }
    return std::nullopt;
}

void check_font(Findings& findings, int font) {
    const std::string path = "fonts/font" + std::to_string(font) + ".zfi";
    // A missing or odd file is reported with the required files.
    std::optional<std::string> text =
        engine::read_file(findings.folder() + path, engine::FileKind::glyph_table);
    if (!text) return;
    int bad_line = 0;
    std::optional<engine::detail::GlyphTable> table = engine::detail::parse_zfi(*text, &bad_line);
    if (!table) {
        findings.add(path, bad_line,
                     bad_line ? "the game cannot read this statement (a glyph off its page, "
                                "a number out of range or a statement out of place)"
                              : "no \"zfi 1\" line, line height or page: not a glyph table");
        return;
    }
    std::optional<engine::detail::ImageHeader> picture = page_picture(findings.folder(), font);
    if (!picture) return;  // a missing picture is a missing required picture
    // A picture larger than the page passes; being short in either direction is enough to report.
    // A 512 x 256 page on a 512 x 128 picture is a finding.
    if (picture->width < static_cast<std::uint32_t>(table->page_w) ||
        picture->height < static_cast<std::uint32_t>(table->page_h)) {
        findings.add(path, 0,
                     "lays its glyphs on a " + std::to_string(table->page_w) + " x " +
                         std::to_string(table->page_h) + " page, larger than its picture (" +
                         std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                         ")");
    }
}

}  // namespace

int check_fonts(Findings& findings) {
    for (int font = 1; font <= 4; ++font)
        check_font(findings, font);
    // The number of fonts looked at, whatever was found in them; problems are counted in findings.
    return 4;
}

}  // namespace check
