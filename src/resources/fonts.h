#pragma once
// The game's four bitmap fonts: glyph tables from "fonts/*.zfi", glyph pictures from the
// shared image set.
#include <memory>
#include <string>
#include <vector>

#include "resources/colour.h"

namespace engine {
struct Font;
}

namespace resources {

class TAsphyreImages;
class TAsphyreFonts;

class TAsphyreFont {
public:
    TAsphyreFonts* owner = nullptr;
    int image_index = -1;
    // Callers set it right before they draw; every drawing and measuring multiplies by it.
    float scale = 1.0f;
    engine::Font* engine_font = nullptr;
    int line_height = 0;
};

class TAsphyreFonts {
public:
    ~TAsphyreFonts();
    std::vector<std::unique_ptr<TAsphyreFont>> list;
    TAsphyreImages* images = nullptr;
};

extern TAsphyreFonts fonts;
extern int font_1;
extern int font_2;
extern int font_3;
extern int font_4;

// -1 (and no font added) when the glyph picture is not in the library. A description file
// that cannot be read is a required-data error.
int LoadFont(TAsphyreFonts& fonts, const std::string& description_path,
             const std::string& image_name);
// nullptr when the index is outside the list.
TAsphyreFont* Font(TAsphyreFonts& fonts, int index);
// The loading stage's four fonts, "fonts/font1.zfi" with "font1" to "font4".
void LoadGameFonts();

float TextWidth(const TAsphyreFont* font, const std::string& text);
float TextHeight(const TAsphyreFont* font);
// alpha is a factor from 0 to 1.
void DrawText(const TAsphyreFont* font, TPoint point, const std::string& text,
              TColourPair colours, float alpha);
void DrawTextCentred(const TAsphyreFont* font, TPoint point, const std::string& text,
                     TColourPair colours, float alpha);
// Word-wrapped and centred line by line in the rectangle, with 20-pixel lines; a w or h not
// above 0 means the whole screen's.
void DrawTextInRect(const TAsphyreFont* font, TPoint point, TPoint size, const std::string& text,
                    TColourPair colours, float alpha);

}  // namespace resources
