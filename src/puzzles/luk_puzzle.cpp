/*
 * Runs a listen-and-repeat tone puzzle from one per-frame function that draws, reads the mouse and
 * moves the state on. Its parts share the global luk, whose game_state goes from empty to "start"
 * on a click on play, to "repeat" once the tune has run out, and back to empty after a wrong press
 * or a finished answer. The playback particle system doubles as the tune's clock, since the next
 * note waits for its count to reach zero. Within a frame, play and stop are handled before the
 * playback step and the nine buttons, so a button lights in the same frame as its note.
 */
#include "puzzles/luk_puzzle.h"

#include <cmath>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace puzzles {

LukPuzzle luk;

namespace {

// The tune's bursts, and the bursts of the player's presses.
constexpr int playback_system = 1;
constexpr int answer_system = 2;
constexpr int burst_particles = 51;
constexpr resources::TColour hover_colour = 0xFFFFAA00;
constexpr resources::TColour answer_glint = 0x55FFFFFF;
constexpr float display_x = 512, display_y = 284;

// Indexed by note, so a button's own tint, its burst in the tune and its burst in the answer share
// one colour.
constexpr resources::TColour button_colours[LukPuzzle::buttons] = {
    0xFFAAFF88, 0xFFFF0000, 0xFFFFFF00, 0xFF0000FF, 0xFFAA00FF,
    0xFFFFAA00, 0xFF00AAFF, 0xFFFF8888, 0xFF00FF00,
};

effects::TParticleSystem& playback_fx() {
    return *effects::particle_systems[playback_system];
}
effects::TParticleSystem& answer_fx() {
    return *effects::particle_systems[answer_system];
}

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_luk");
}

// Borders excluded, as with every board of the game.
bool pointer_in(float left, float top, float width, float height) {
    const auto x = static_cast<float>(core::mouse_x);
    const auto y = static_cast<float>(core::mouse_y);
    // The strict comparisons matter where areas touch: play covers x 412 to 512 and stop 512 to
    // 612, so a pointer at exactly 512 is on neither.
    return x > left && x < left + width && y > top && y < top + height;
}
// Button centres lie 50 pixels apart and the areas are 50 wide, so the border at x = 687 between
// notes 0 and 1 belongs to neither, and one click hits at most one note.
bool pointer_on_button(int note) {
    return pointer_in(luk_button_x(note) - 25, luk_button_y - 25, 50, 50);
}
bool pointer_on_play() {
    return pointer_in(luk_play_x - 50, luk_play_y - 30, 100, 60);
}
bool pointer_on_stop() {
    return pointer_in(luk_stop_x - 50, luk_play_y - 30, 100, 60);
}

void draw_text_centred(const std::string& text, float x, float y, resources::TColourPair colours,
                       int alpha) {
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_1);
    if (!font) return;
    // The scale is kept in the font and not passed to the draw call, so it is set here to make the
    // text independent of whatever was drawn before.
    font->scale = 1;
    resources::DrawTextCentred(font, {x, y}, text, colours, static_cast<float>(alpha) / 255);
}

float random_f(int n) {
    return static_cast<float>(core::Random(n));
}

// A burst of the note's colour over the display, as the tune plays it or the player hits it.
void burst(effects::TParticleSystem& system, resources::TColour colour) {
    for (int i = 0; i < burst_particles; ++i) {
        effects::emit(system, "pflash", colour, 462 + random_f(100), 234 + random_f(100),
                      random_f(20) - 10, random_f(20) - 10, random_f(10) / 5, 128,
                      resources::blend_additive, 0, 0, false, false, 0);
    }
}

void play_note(int note) {
    resources::sounds.PlaySound("s" + std::to_string(note), false);
}

// Empties game_state along with the answer, so a caller that wants another state must set it
// afterwards. The tunes, stage_level and play_pos are left alone.
void end_attempt() {
    luk.answer.fill(0);
    luk.answer_pos = 0;
    luk.game_state.clear();
}

void draw_board(resources::TColour white, int alpha) {
    resources::DrawImageCentred("p_board", white, resources::blend_normal, 512, 384);
    for (int i = 0; i < 5; ++i) {
        const float x = 452 + 30 * static_cast<float>(i);
        resources::DrawImageCentred("p_part", white, resources::blend_normal, x, 584);
        // At stage level 2 only i = 0 passes, at level 4 i = 0 to 2, and at the solved level 6 all
        // five parts are lit.
        if (i <= luk.stage_level - LukPuzzle::first_stage)
            resources::DrawImageCentred("p_com", white, resources::blend_normal, x, 584);
    }
    resources::DrawImageCentred("p_cir", white, resources::blend_normal, display_x, display_y);
    resources::DrawImageCentred("p_but", white, resources::blend_normal, display_x, display_y);
    if (luk.game_state == "repeat")
        draw_text_centred(resources::loc_strings.Get("repeat"), display_x, display_y,
                          {0xFFFFAA00, 0xFFAA6600}, alpha);
}

void play_button(resources::TColour white, int alpha, bool input) {
    resources::DrawImageCentred("p_play", white, resources::blend_normal, luk_play_x, luk_play_y);
    luk.pulse_phase += static_cast<float>(2 * core::frame_factor);
    if (luk.pulse_phase >= 360) luk.pulse_phase = 0;
    // Outside the idle state the pulse is 0, which gives the additive copy below an alpha of 0.
    // Idle, the cosine keeps it between 0 and 1, and hovering holds it at 1.
    float pulse = luk.game_state.empty() ? std::fabs(std::cos(luk.pulse_phase)) : 0;
    if (luk.game_state.empty() && pointer_on_play()) {
        pulse = 1;
        if (core::clicked && input) luk.game_state = "start";
    }
    const int glow = static_cast<int>(static_cast<float>(alpha) * pulse);
    resources::DrawImageCentred("p_play", resources::WithAlpha(0xFFFFFFFF, glow),
                                resources::blend_additive, luk_play_x, luk_play_y);
}

void stop_button(resources::TColour white, bool input) {
    resources::DrawImageCentred("p_stop", white, resources::blend_normal, luk_stop_x, luk_play_y);
    if (luk.game_state != "start" || !pointer_on_stop()) return;
    if (core::clicked && input) {
        luk.game_state.clear();
        luk.play_pos = 0;
        // The leftover burst has to go as well: playback_step waits on its count, so a quick new
        // click on play would otherwise stay silent until the old particles died out.
        effects::clear_particles(playback_fx());
    }
    resources::DrawImageCentred("p_stop", white, resources::blend_additive, luk_stop_x, luk_play_y);
}

// The next note sounds once the last one's burst has died out, and only while the window
// is fully shown: a fading window holds the tune where it is.
void playback_step(int alpha) {
    if (luk.game_state != "start" || alpha != 255 || playback_fx().count > 0) return;
    if (luk.play_pos >= luk.tune_length()) {
        // A three-note tune gets here with play_pos at 3, after its last burst has gone.
        // end_attempt must come before the new state is set, since it empties game_state; it also
        // puts answer_pos at 0, where the player's turn begins.
        end_attempt();
        luk.play_pos = 0;
        luk.game_state = "repeat";
        resources::sounds.PlaySound("info", false);
        effects::clear_particles(playback_fx());
        return;
    }
    luk.current_note = luk.note(luk.play_pos);
    play_note(luk.current_note);
    // Advanced before the buttons are drawn, so play_pos also serves as the one-based number on
    // the lit button: the first note shows 1. The number tells a note repeated twice running from
    // a single one.
    ++luk.play_pos;
    burst(playback_fx(), button_colours[luk.current_note]);
}

void tone_button(int note, resources::TColour white, int alpha, bool input) {
    const float x = luk_button_x(note);
    resources::DrawImageCentred("p_cirm", white, resources::blend_normal, x, luk_button_y);
    if (pointer_on_button(note)) {
        // Either way a press can end the attempt, game_state becomes empty, so the later buttons
        // in this frame's loop fail the "repeat" test.
        if (core::clicked && input && luk.game_state == "repeat") press_luk_button(note);
        resources::DrawImageCentred("p_cirm", resources::WithAlpha(hover_colour, alpha),
                                    resources::blend_additive, x, luk_button_y);
    }
    const bool sounding = luk.game_state == "start" && note == luk.current_note;
    if (sounding)
        resources::DrawImageCentred("p_cirm", white, resources::blend_additive, x, luk_button_y);
    resources::DrawImageCentred("p_butm", resources::WithAlpha(button_colours[note], alpha),
                                resources::blend_normal, x, luk_button_y);
    if (sounding)
        draw_text_centred(std::to_string(luk.play_pos), x, luk_button_y, {0xFFFFFFFF, 0xFFFFFFFF},
                          alpha);
}

}  // namespace

// Row 0 holds the tune of stage level 2. At the solved level 6 the row is 4, still inside the
// seven dealt rows. The position must lie within the nine notes of a row.
int LukPuzzle::note(int position) const {
    return tunes[static_cast<size_t>(stage_level - first_stage)][static_cast<size_t>(position)];
}

void deal_luk_board() {
    effects::clear_particles(playback_fx());
    effects::clear_particles(answer_fx());
    for (auto& tune : luk.tunes) {
        for (std::int8_t& note : tune)
            note = static_cast<std::int8_t>(core::Random(LukPuzzle::buttons));
    }
    luk.stage_level = LukPuzzle::first_stage;
    luk.play_pos = 0;
    luk.pulse_phase = 0;
    end_attempt();
}

// Does not check whose turn it is: tone_button makes sure of "repeat" before calling, and any
// other caller must do the same.
void press_luk_button(int note) {
    luk.answer[static_cast<size_t>(luk.answer_pos)] = static_cast<std::int8_t>(note);
    if (note != luk.note(luk.answer_pos)) {
        end_attempt();
        resources::sounds.PlaySound("error", false);
        return;
    }
    play_note(note);
    burst(answer_fx(), button_colours[note]);
    for (int i = 0; i < 11; ++i) {
        effects::emit(answer_fx(), "pflash", answer_glint, luk_button_x(note) - 5 + random_f(10),
                      519 + random_f(10), random_f(20) - 10, random_f(20) - 10, random_f(10) / 5,
                      128, resources::blend_additive, 0, 0, false, false, 0);
    }
    // In a three-note tune the right presses at answer_pos 0 and 1 return here, and the one at 2
    // goes on to finish the stage.
    if (luk.answer_pos + 1 < luk.tune_length()) {
        ++luk.answer_pos;
        return;
    }
    resources::sounds.PlaySound("accept", false);
    end_attempt();
    // The next tune does not start by itself, as end_attempt has left the puzzle idle. Going from
    // level 5 to 6 makes solved() true.
    ++luk.stage_level;
}

void luk_frame() {
    if (take_fresh_board()) deal_luk_board();
    const int alpha = window_alpha(info());
    const resources::TColour white = resources::WithAlpha(0xFFFFFFFF, alpha);
    // Nothing on the board answers while the window fades or once the hatch is open.
    const bool input = alpha == 255 && !luk.solved();
    draw_board(white, alpha);
    effects::set_frame_time(playback_fx(), static_cast<float>(core::frame_factor));
    // While the window fades the burst is not advanced, so its count holds and the tune resumes
    // from the same point.
    if (alpha == 255) effects::process(playback_fx());
    play_button(white, alpha, input);
    stop_button(white, input);
    playback_step(alpha);
    for (int note = 0; note < LukPuzzle::buttons; ++note)
        tone_button(note, white, alpha, input);
    effects::set_frame_time(answer_fx(), static_cast<float>(core::frame_factor));
    effects::process(answer_fx());
    float success_timer = 0;
    // The buttons have already been handled, so the last right press completes the puzzle in its
    // own frame, with no success delay. The timer handed to skipped is a local that starts at 0
    // each frame.
    const bool done = luk.solved() || skipped(success_timer);
    if (done && alpha == 255) complete_puzzle(info());
}

}  // namespace puzzles
