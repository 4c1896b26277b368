/*
 * Loads bitmap fonts and draws and measures text with them. Loading joins a glyph description to a
 * page picture found by name in the image library, so the pictures must be loaded first. Callers
 * keep the index that loading returns and turn it into a font pointer through Font. Measuring and
 * drawing accept a null font, so text in a font that failed to load measures zero and draws
 * nothing.
 */
#include "resources/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/paths.h"
#include "core/required_data.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/texture.h"
#include "resources/images.h"
#include "resources/missing_assets.h"

namespace resources {

TAsphyreFonts fonts{{}, &images_main};
// Stays -1 until LoadGameFonts runs, and also when loading fails; Font turns -1 into nullptr.
int font_1 = -1;
int font_2 = -1;
int font_3 = -1;
int font_4 = -1;

namespace {

// Wrapped text always runs on 20-pixel lines, whatever the font's own height.
constexpr int wrapped_line_height = 20;

std::uint8_t alpha_byte(float alpha) {
    // Clamped before the narrowing: a factor of 1.2 gives 306, which would wrap to 50 as a byte
    // but is held at 255. A factor of 0.5 gives 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::clamp(std::lround(255.0f * alpha), 0L, 255L));
}

engine::TextStyle style_of(const TAsphyreFont& font, TColourPair colours, float alpha,
                           engine::TextAlign align) {
    engine::TextStyle style;
    style.scale = font.scale;
    style.step = 0.0f;
    style.top = colours.top;
    style.bottom = colours.bottom;
    style.alpha = alpha_byte(alpha);
    style.align = align;
    return style;
}

void draw_at_point(const TAsphyreFont* font, TPoint point, const std::string& text,
                   TColourPair colours, float alpha, engine::TextAlign align) {
    // Set ahead of the null check, so the blend mode is normal afterwards even when nothing was
    // drawn.
    engine::set_blend_mode(engine::BlendMode::normal);
    if (!font || !font->engine_font) return;
    engine::text_draw(font->engine_font, point.x, point.y, text,
                      style_of(*font, colours, alpha, align));
}

// Glyphs beyond the picture's edge would draw as pieces of nothing.
void report_small_page(const engine::Font& font, const engine::Texture* page,
                       const std::string& description_path, const std::string& image_name) {
    int width = 0;
    int height = 0;
    engine::font_page_size(&font, width, height);
    // A picture without a texture counts as too small. The finding is only logged and reported;
    // the font is still added.
    if (page && page->width >= width && page->height >= height) return;
    engine::log_line("Font: " + description_path + " lays its glyphs on a " +
                     std::to_string(width) + " x " + std::to_string(height) +
                     " page, larger than its picture \"" + image_name + "\"");
    report_missing_asset("image", image_name);
}

}  // namespace

// Frees the engine's font objects, which the list entries hold as plain pointers. The page
// textures are not touched, since the image library deletes those.
TAsphyreFonts::~TAsphyreFonts() {
    for (const auto& font : list)
        engine::font_delete(font->engine_font);
}

int LoadFont(TAsphyreFonts& fonts, const std::string& description_path,
             const std::string& image_name) {
    if (!fonts.images) return -1;
    // The picture is looked up before the description is read, so the early return leaves no
    // engine font to free.
    int image_index = fonts.images->IndexOf(image_name);
    if (image_index < 0) {
        // Its text would draw blank, so it is said where a tester looks.
        engine::log_line("Font: no glyph page picture \"" + image_name + "\" for " +
                         description_path + "; its text is not drawn");
        report_missing_asset("image", image_name);
        return -1;
    }
    engine::Font* engine_font = engine::font_load(description_path);
    if (!engine_font) {
        // The lines below dereference engine_font, so they count on this call not returning.
        core::required_data_missing("A required data file is missing or unreadable",
                                    description_path);
    }
    const engine::Texture* page = fonts.images->Item(image_index)->texture;
    report_small_page(*engine_font, page, description_path, image_name);
    engine::font_set_page(engine_font, page);

    auto font = std::make_unique<TAsphyreFont>();
    font->owner = &fonts;
    // A position in the library at this moment. Deleting an earlier picture shifts the later ones
    // down, and nothing here updates the stored index.
    font->image_index = image_index;
    font->engine_font = engine_font;
    font->line_height = engine::font_line_height(engine_font);
    fonts.list.push_back(std::move(font));
    // Fonts are only ever appended here, so an index keeps naming the same font. The entries are
    // held by pointer, so a TAsphyreFont* from Font also survives growth of the list.
    return static_cast<int>(fonts.list.size()) - 1;
}

TAsphyreFont* Font(TAsphyreFonts& fonts, int index) {
    if (index < 0 || index >= static_cast<int>(fonts.list.size())) return nullptr;
    return fonts.list[static_cast<size_t>(index)].get();
}

void LoadGameFonts() {
    // Each font has its own variable, so one failure does not renumber the others' names: starting
    // from an empty list with the second picture missing, the indices become 0, -1, 1 and 2. A
    // second call would append four more fonts and not replace the first ones.
    int* const indices[] = {&font_1, &font_2, &font_3, &font_4};
    for (int n = 1; n <= 4; ++n) {
        const std::string number = std::to_string(n);
        *indices[n - 1] =
            LoadFont(fonts, core::data_folder + "fonts/font" + number + ".zfi", "font" + number);
    }
}

float TextWidth(const TAsphyreFont* font, const std::string& text) {
    if (!font || !font->engine_font) return 0.0f;
    return engine::text_width(font->engine_font, text, font->scale);
}

float TextHeight(const TAsphyreFont* font) {
    if (!font || !font->engine_font) return 0.0f;
    return static_cast<float>(engine::font_line_height(font->engine_font)) * font->scale;
}

void DrawText(const TAsphyreFont* font, TPoint point, const std::string& text, TColourPair colours,
              float alpha) {
    draw_at_point(font, point, text, colours, alpha, engine::TEXT_LEFT);
}

void DrawTextCentred(const TAsphyreFont* font, TPoint point, const std::string& text,
                     TColourPair colours, float alpha) {
    draw_at_point(font, point, text, colours, alpha, engine::TEXT_CENTRE);
}

void DrawTextInRect(const TAsphyreFont* font, TPoint point, TPoint size, const std::string& text,
                    TColourPair colours, float alpha) {
    engine::set_blend_mode(engine::BlendMode::normal);
    if (!font || !font->engine_font) return;
    // Each side falls back on its own: a size of 0 by 100 uses the screen's width and a height of
    // 100. The rectangle still starts at point.
    const float w = size.x > 0 ? size.x : static_cast<float>(core::screen_width);
    const float h = size.y > 0 ? size.y : static_cast<float>(core::screen_height);
    // The line height is state of the engine font, which other text drawn with it and TextHeight
    // also read. It is therefore saved, switched for this one call and put back; a return added in
    // between would leave the font on 20-pixel lines.
    const int own_line_height = engine::font_line_height(font->engine_font);
    engine::font_set_line_height(font->engine_font, wrapped_line_height);
    engine::text_draw_in_rect(font->engine_font, point.x, point.y, w, h, text,
                              style_of(*font, colours, alpha, engine::TEXT_CENTRE));
    engine::font_set_line_height(font->engine_font, own_line_height);
}

}  // namespace resources
