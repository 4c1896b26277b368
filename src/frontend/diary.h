#pragma once
// The diary: a book with one page for every chapter reached, the only way into a chapter.
// It opens with the closed book growing and its cover swinging open, lets the player leaf
// through the chapters, and starts the shown one with its picture flying up to fill the
// screen while the music fades.

namespace frontend {

enum class PageTurn { none, left, right };

// The engine clock (ms) of the latest timed bursts; they run on across visits.
struct DiaryClocks {
    double burst_at = 0;        // sparkles along the cover, a turning page or the picture
    double start_burst_at = 0;  // sparkles all over the screen while a chapter starts
    double flame_at = 0;        // the candle's latest flame
    double candle_at = 0;       // the candle's latest drawing; also turns its glow
};

// Everything the diary keeps between frames. The first frame after open_diary puts back
// these values, with the page of the newest chapter and the clocks as they were.
struct Diary {
    int shown_chapter = 1;  // 1-based
    bool opening = true;
    float book_scale = 0.1f;     // the closed book while it grows
    float opening_progress = 0;  // pixels the cover has swung open, up to 887
    bool page_sound_played = false;
    float preview_x = 340;  // centre of the chapter picture
    float preview_y = 325;
    float preview_sx = 0.38f;  // its scale; the pictures are 800 by 600
    float preview_sy = 0.38f;
    PageTurn turn = PageTurn::none;
    float page_turn = 0;  // the turning page, 0 lying on the right to 700 lying on the left
    float turn_fade = 0;  // 0 to 255: how far the page's content has faded for a turn
    bool starting = false;
    bool start_ready = false;    // the picture covers the screen: the chapter starts next frame
    bool start_reached = false;  // start_ready was raised once this visit
    float zoom_glow = 0;         // 0 to 255, rises while the picture grows
    DiaryClocks clocks;
};

extern Diary diary;

// The drawing handler of "wnd_level": the whole diary, every frame it is on screen.
void diary_frame();

// Puts diary_frame behind the handler name the diary's window was built with.
void register_diary_handlers();

}  // namespace frontend
