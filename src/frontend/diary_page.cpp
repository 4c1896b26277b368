// The open diary's page: the book, the arrows and the page they turn, the chapter's picture,
// title, text and page numbers.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/paths.h"
#include "frontend/diary.h"
#include "frontend/diary_parts.h"
#include "gui/element_list.h"
#include "gui/hit_tests.h"
#include "player/profile.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/geometry.h"
#include "resources/images.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace frontend {

namespace {

constexpr float arrow_width = 128;
constexpr float arrow_height = 40;
constexpr float left_arrow_x = 257;
constexpr float arrow_gap_right = 380;  // the right arrow's left edge, from the screen's right
constexpr float arrow_gap_bottom = 200;
// The turning page lies on the right at 0 and on the left at this.
constexpr float page_turned = 700;
constexpr float page_turn_speed = 1500;
// The old content is gone after 255 / 1000, about 0.26 s, while the page needs 700 / 1500, about
// 0.47 s, to cross. So nothing of the chapter is visible when shown_chapter changes, and the new
// content comes up over about 0.5 s.
constexpr float fade_out_speed = 1000;
constexpr float fade_in_speed = 500;
constexpr float page_left = 514;
constexpr float page_top = 120;
constexpr float page_bottom = 630;
constexpr resources::TColour hover_highlight = 0x44FFFFFF;
// The ribbon behind the title runs from 544 to 826 with ends notched 10 deep; a long title
// is set smaller so that it keeps clear of the notches.
constexpr float title_centre_x = 685;
constexpr float title_centre_y = 180;
// Between the notches lie 826 - 544 - 20 = 262 pixels, so 244 leaves 9 free at each end.
constexpr float title_room = 244;
constexpr resources::TColourPair ink{0xFF2C0A0B, 0xFF2C0A0B};
constexpr resources::TColourPair gilt{0xFFFFFFBE, 0xFFFFFFBE};

int rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// The page's content fades while a page turns; so do the arrows.
int faded(float alpha) {
    // At a turn_fade of 51 an alpha of 200 becomes 200 * 204 / 255 = 160.
    return rounded(alpha * (255 - diary.turn_fade) / 255);
}

// Draws an arrow with its hover light; true when it is clicked while no fade runs.
bool arrow_clicked(const char* picture, float x, int alpha) {
    const float y = static_cast<float>(core::screen_height) - arrow_gap_bottom;
    resources::DrawImage(picture, resources::AlphaWhite(faded(static_cast<float>(alpha))),
                         resources::blend_normal, x, y);
    if (!gui::mouse_in_rect(x, y, arrow_width, arrow_height)) return false;
    resources::DrawImage(picture, resources::AlphaWhite(faded(static_cast<float>(alpha) / 2)),
                         resources::blend_additive, x, y);
    // turn_fade is above 0 from the first step of a turn until the new page has fully come up, so
    // a second turn cannot begin in between. A click refused here stays set.
    if (diary.turn_fade != 0 || !core::clicked) return false;
    // Cleared so that nothing else reading core::clicked later in this frame, such as the other
    // arrow, acts on the same click.
    core::clicked = false;
    resources::sounds.PlaySound("page", false);
    return true;
}

void offer_arrows(int alpha) {
    if (diary.starting) return;
    // The && leaves arrow_clicked uncalled on chapter 1, so the arrow is neither drawn nor
    // clickable there.
    if (diary.shown_chapter != 1 && arrow_clicked("arrowl", left_arrow_x, alpha)) {
        diary.turn = PageTurn::left;
        diary.page_turn = page_turned;
    }
    const float right_x = static_cast<float>(core::screen_width) - arrow_gap_right;
    // Pages end at the chapter the player has reached and at the number of pictures: with 5
    // reached and 10 pictures, chapter 4 still offers the arrow and chapter 5 does not.
    const bool newer_page = diary.shown_chapter < player::reached_chapter &&
                            resources::images_preview.Count() != diary.shown_chapter;
    if (newer_page && arrow_clicked("arrowr", right_x, alpha)) {
        diary.turn = PageTurn::right;
        diary.page_turn = 0;
    }
}

// The chapter changes once the page lies on the other side, never past the last picture.
void move_turning_page(float frame_factor) {
    const float step = page_turn_speed * frame_factor;
    if (diary.turn == PageTurn::right) {
        resources::StepTowards(diary.page_turn, page_turned, step);
        if (diary.page_turn >= page_turned) {
            diary.turn = PageTurn::none;
            diary.shown_chapter =
                std::min(diary.shown_chapter + 1, resources::images_preview.Count());
        }
    } else if (diary.turn == PageTurn::left) {
        resources::StepTowards(diary.page_turn, 0, step);
        if (diary.page_turn <= 0) {
            diary.turn = PageTurn::none;
            diary.shown_chapter = std::max(diary.shown_chapter - 1, 0);
        }
    }
    // The turn may have just become none above, so the fade back in begins in the very frame in
    // which the page lands.
    if (diary.turn != PageTurn::none) {
        resources::StepTowards(diary.turn_fade, 255, fade_out_speed * frame_factor);
    } else {
        resources::StepTowards(diary.turn_fade, 0, fade_in_speed * frame_factor);
    }
}

void set_font_scales() {
    for (int index : {resources::font_1, resources::font_2}) {
        // The scale is kept in the shared font object, so whatever an earlier user left is undone
        // before the page's text is drawn; a null font is skipped.
        if (resources::TAsphyreFont* font = resources::Font(resources::fonts, index))
            font->scale = 1;
    }
}

void draw_title(resources::TAsphyreFont* font, const std::string& title, float alpha) {
    if (!font) return;
    const float width = resources::TextWidth(font, title);
    // The width must be measured at scale 1, which set_font_scales has restored. A title 305 wide
    // gets 244 / 305 = 0.8; one that fits keeps 1.
    if (width > title_room) font->scale = title_room / width;
    resources::DrawTextCentred(font, {title_centre_x, title_centre_y}, title, gilt, alpha);
    font->scale = 1;
}

std::string page_number(int number) {
    return "-" + std::to_string(number) + "-";
}

}  // namespace

void draw_open_book(const DiaryFrame& frame) {
    if (diary.preview_sx >= 1) return;
    const float scale = 1 + diary.zoom_glow / 255;
    resources::DrawImageEx("diary", resources::AlphaWhite(frame.panel_alpha),
                           resources::blend_normal, static_cast<float>(core::screen_width) / 2,
                           static_cast<float>(core::screen_height) / 2, 0, scale, scale);
}

void turn_pages(const DiaryFrame& frame) {
    if (diary.preview_sx >= 1) return;
    offer_arrows(frame.alpha);
    move_turning_page(static_cast<float>(core::frame_factor));
}

void label_start_button() {
    const char* label = diary.shown_chapter < player::reached_chapter ? "retry" : "continue";
    gui::element_named("btn_13a").caption = resources::loc_strings.Get(label);
}

PictureRect picture_rect() {
    // preview_x and preview_y are the centre, so half the scaled size is taken off. At rest, 0.38
    // gives 304 by 228 with the left edge at preview_x - 152.
    return {diary.preview_x - picture_width / 2 * diary.preview_sx,
            diary.preview_y - picture_height / 2 * diary.preview_sy,
            picture_width * diary.preview_sx, picture_height * diary.preview_sy};
}

void draw_picture_at(const std::string& picture, resources::TColour colour, int kind, float scale) {
    resources::DrawImageEx(picture, colour, kind, diary.preview_x, diary.preview_y, 0,
                           scale * diary.preview_sx, scale * diary.preview_sy);
}

bool picture_hit() {
    const PictureRect rect = picture_rect();
    return gui::hit_rect(false, rect.x, rect.y, rect.w, rect.h);
}

void draw_chapter_picture(const DiaryFrame& frame) {
    const std::string picture = "scene" + frame.scene;
    // The chapter pictures are in a library of their own. The main one must be current again
    // before anything else draws, so the early return below comes after the switch back.
    resources::images_current = &resources::images_preview;
    draw_picture_at(picture, resources::AlphaWhite(frame.content_alpha), resources::blend_normal,
                    1);
    if (!diary.starting && picture_hit() && diary.preview_sx < 1 && diary.turn_fade == 0) {
        draw_picture_at(picture, resources::WithAlpha(hover_highlight, frame.alpha),
                        resources::blend_additive, 1);
    }
    resources::images_current = &resources::images_main;
    // Film and shadow are drawn at a fixed scale and would not match a picture grown beyond its
    // resting size.
    if (diary.preview_sx > picture_rest_scale) return;
    resources::DrawOldFilm("oldp", frame.content_alpha, diary.preview_x, diary.preview_y, 0);
    resources::DrawImageEx("shadow", resources::AlphaWhite(frame.content_alpha),
                           resources::blend_normal, diary.preview_x, diary.preview_y, 0, 1, 1);
}

void draw_page_texts(const DiaryFrame& frame) {
    const int alpha = frame.content_alpha;
    const float text_alpha = static_cast<float>(alpha) / 255;
    set_font_scales();
    for (float x : {340.0f, 700.0f})
        resources::DrawImageEx("cir", resources::AlphaWhite(alpha), resources::blend_normal, x, 512,
                               0, 1, 1);
    const int chapter = diary.shown_chapter;
    const std::string number = std::to_string(chapter);
    resources::DrawTextInRect(resources::Font(resources::fonts, resources::font_2), {530, 205},
                              {310, 0}, resources::loc_strings.Get("page" + number), ink,
                              text_alpha);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_1);
    // Each chapter fills a spread of two pages: chapter 3 shows -5- and -6-.
    resources::DrawTextCentred(font, {336, 514}, page_number(2 * chapter - 1), gilt, text_alpha);
    resources::DrawTextCentred(font, {696, 514}, page_number(2 * chapter), gilt, text_alpha);
    draw_title(font, resources::loc_strings.Get("ep" + number), text_alpha);
}

void draw_turning_page(const DiaryFrame& frame) {
    if (diary.turn_fade == 0) return;
    // The page appears by the same measure as the content vanishes: a turn_fade of 51 under a
    // window alpha of 255 shows it at 51. After landing it stays in place and fades out.
    const int alpha = rounded(static_cast<float>(frame.alpha) * diary.turn_fade / 255);
    // The moving edge runs from 864 to 164, past the fixed one at 514, so the page narrows to
    // nothing and then opens to the left, 350 wide at either end.
    resources::DrawImageRect("page", resources::AlphaWhite(alpha), resources::blend_normal,
                             page_left, page_top, right_page_edge - diary.page_turn, page_bottom);
}

}  // namespace frontend
