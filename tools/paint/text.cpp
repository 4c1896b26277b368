/*
 * Turns text into a cairo outline and leaves the painting to paint_path, so letters take the same
 * fill, stroke and opacity options as shapes. A font name is resolved once, opened with FreeType
 * and kept in a cache for the life of the program; the path of a newly opened font is also noted
 * for the caller. Drawing takes two passes over the letters, one to measure the line for alignment
 * and one to place the outlines. The shared font state has no lock, so calls must not run at the
 * same time.
 */
#include "text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

#include "args.h"
#include "shapes.h"

namespace paint {
namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

std::vector<std::string> used_files;

FontFile find_font(const std::string& name, const Command& command) {
    // A name starting with a slash is taken as a file and skips fontconfig.
    if (!name.empty() && name[0] == '/') return {name, 0};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // Fontconfig returns the closest font it has, so a misspelt name usually yields a substitute
    // and not the error below.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        fail(command, "no font matches " + name);
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // file points into match, so its text must be copied before match is destroyed.
    FontFile found{reinterpret_cast<const char*>(file), index};
    FcPatternDestroy(match);
    return found;
}

cairo_font_face_t* font_face(const std::string& name, const Command& command) {
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    auto cached = faces.find(name);
    if (cached != faces.end()) return cached->second;
    if (!library && FT_Init_FreeType(&library) != 0) fail(command, "FreeType does not start");
    FontFile file = find_font(name, command);
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
        fail(command, "cannot open font file " + file.path);
    }
    used_files.push_back(file.path);
    // The FreeType face lives as long as the program, like the cache that holds it.
    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The cache keeps this reference; callers borrow the face and must not destroy it.
    faces[name] = cairo_face;
    return cairo_face;
}

// Outlines without hinting, so the shapes depend only on the font file and the size.
void set_plain_outlines(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// The text split into whole UTF-8 characters, each drawn on its own so spacing can be added.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: é is C3 A9, and C3 gives 2. A stray continuation byte
        // counts as one, and substr shortens a character cut off at the end.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

const std::vector<std::string>& font_files_used() {
    return used_files;
}

void draw_text(cairo_t* cr, const Command& command) {
    const std::string& text = arg_text(command, 0);
    double x = arg_number(command, 1), y = arg_number(command, 2);
    cairo_set_font_face(cr, font_face(option_text(command, "font", "EB Garamond"), command));
    cairo_set_font_size(cr, option_number(command, "size", 24));
    // Must precede the measuring, since hinting would change the advances.
    set_plain_outlines(cr);
    double spacing = option_number(command, "spacing", 0);
    std::vector<std::string> letters = characters(text);
    double total = 0;
    for (const std::string& letter : letters) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter.c_str(), &extents);
        total += extents.x_advance + spacing;
    }
    // No gap follows the last letter: three letters 10 wide with spacing 2 make 34, so centring
    // moves x left by 17.
    total -= spacing;
    std::string align = option_text(command, "align", "left");
    if (align == "centre")
        x -= total / 2;
    else if (align == "right")
        x -= total;
    else if (align != "left")
        fail(command, "align= is left, centre or right");
    for (const std::string& letter : letters) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, letter.c_str());
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter.c_str(), &extents);
        x += extents.x_advance + spacing;
    }
    paint_path(cr, command);
}

}  // namespace paint
