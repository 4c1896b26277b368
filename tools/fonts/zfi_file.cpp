/*
 * Builds the table as one string, with the page values first and then a line per glyph, its fields
 * in the order the comment line names. `origin` must be a single line, since a line feed would end
 * the comment.
 */
#include "zfi_file.h"

#include <sstream>

namespace fontgen {

std::string zfi_text(const FontPage& font, const std::string& origin) {
    std::ostringstream out;
    out << "zfi 1\n";
    out << "# " << origin << "\n";
    out << "# glyph CODE X Y W H OFFSET_X OFFSET_Y ADVANCE\n";
    out << "line_height " << font.line_height << "\n";
    out << "page " << font.picture.width << " " << font.picture.height << "\n";
    for (const PlacedGlyph& g : font.glyphs) {
        out << "glyph " << g.code << " " << g.x << " " << g.y << " " << g.width << " " << g.height
            << " " << g.offset_x << " " << g.offset_y << " " << g.advance << "\n";
    }
    return out.str();
}

}  // namespace fontgen
