#pragma once
// The pieces of the diary's frame, shared by the diary's source files. Rates are per second
// of game time; the parts draw in the order diary_frame calls them, later over earlier.
#include <string>

#include "resources/colour.h"

namespace frontend {

// Worked out at the start of every frame.
struct DiaryFrame {
    std::string scene;      // the shown chapter's scene number, as the chapter list names it
    int alpha = 0;          // the window's opacity, rounded
    int panel_alpha = 0;    // 255 while the window is wanted on screen, else alpha
    int content_alpha = 0;  // the chapter's page: alpha less the turn's fade
};

struct PictureRect {
    float x, y, w, h;
};

inline constexpr float picture_rest_scale = 0.38f;  // the chapter picture lying on its page
inline constexpr float picture_width = 800;
inline constexpr float picture_height = 600;
// The book's right edge, where the cover and the turning page start.
inline constexpr float right_page_edge = 864;

// The closed book grows, rises and swings its cover open; the window stays transparent.
void run_opening(DiaryFrame& frame);

// The open book, while the picture has not grown over it.
void draw_open_book(const DiaryFrame& frame);
// The arrows, their clicks and the turn they start.
void turn_pages(const DiaryFrame& frame);
void label_start_button();
// A click on the picture, or the button's request, starts the shown chapter...
void test_start(const DiaryFrame& frame);
// ...whose picture then flies to the centre and grows over the screen.
void run_start_sequence();
void draw_chapter_picture(const DiaryFrame& frame);
// Page numbers, page text and title.
void draw_page_texts(const DiaryFrame& frame);
void draw_turning_page(const DiaryFrame& frame);
void draw_candle(const DiaryFrame& frame);
void draw_zoom_effects(const DiaryFrame& frame);
// The sparkles along a turning page's edge, over the screen and along the picture's border.
void emit_open_diary_sparkles();

// The chapter picture's rectangle on the screen, as it moves and grows.
PictureRect picture_rect();
// The chapter picture, from the library that is current, scaled by `scale` times its own.
void draw_picture_at(const std::string& picture, resources::TColour colour, int kind, float scale);
// The pointer is over the picture, which the pointer shows.
bool picture_hit();
// Whether a burst timed on `stored_at` is due in this frame; a due burst stores the clock.
bool every_20_ms(double& stored_at);
// Sparkles along a vertical edge at x, the cover's or the turning page's.
void emit_edge_sparkles(float x);

}  // namespace frontend
