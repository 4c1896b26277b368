#pragma once
// The contact sheet of a scene: each search object and each close-up entry cropped from the
// drawn screen with a margin, beside its name and beside the same crop drawn without it, so
// that whoever lays out a scene sees at a glance whether its objects hide.
#include <string>
#include <vector>

#include "picture.h"

namespace play {

struct SheetCrop {
    int x = 0, y = 0, w = 0, h = 0;  // on the logical screen
};

// The object's picture rectangle grown by the sheet's margin, within the screen.
SheetCrop crop_around(float left, float top, float w, float h);
// The screen as the last frame drew it, within the crop.
fontgen::Picture read_screen(const SheetCrop& crop);

struct SheetRow {
    std::string section;
    std::string label;
    fontgen::Picture with, without;
};

class ContactSheet {
public:
    // The sheet's names are set in the search list's font, made from its recipe in the
    // source tree.
    ContactSheet();

    // Rows come in sections ("search", "close-up q_ext"), in the order they are added.
    void begin_section(const std::string& title);
    void add(const std::string& label, fontgen::Picture with, fontgen::Picture without);
    const std::vector<SheetRow>& rows() const { return rows_; }
    // When not empty, the whole screen of the search and of each close-up is written as well,
    // named this followed by "search" or the spot's name and ".png".
    std::string screen_prefix;
    // The name comes from the level's data: anything but letters, digits, '_' and '-' becomes
    // '_', so that it names a file beside the sheet and nowhere else.
    std::string screen_path(const std::string& what) const;

    // The sheet, or an empty picture when nothing was added.
    fontgen::Picture compose() const;
    // False, with the reason, when the font or the file cannot be made.
    bool write(const std::string& png_path, std::string& failure) const;

private:
    std::string font_recipe_;
    std::string section_;
    std::vector<SheetRow> rows_;
};

}  // namespace play
