#pragma once
// The third chapter's puzzle, the hatch's tone lock: nine coloured buttons, each with a note
// of its own. The play button plays a tune, lighting each button as its note sounds; the
// player presses the same buttons in the same order. Four tunes of three to six notes open
// the hatch. A wrong press only ends the attempt: play again and the same tune comes back.
#include <array>
#include <cstdint>
#include <string>

namespace puzzles {

struct LukPuzzle {
    static constexpr int buttons = 9;
    static constexpr int first_stage = 2;
    // The stage level past the fourth tune.
    static constexpr int solved_stage = 6;
    // Tunes are dealt for stage levels 2 to 8, of stage level + 1 notes; only 2 to 5 are played.
    static constexpr int dealt_tunes = 7;

    // The tune being played has stage_level + 1 notes.
    std::int32_t stage_level = first_stage;
    std::array<std::array<std::int8_t, buttons>, dealt_tunes> tunes{};
    std::array<std::int8_t, buttons> answer{};
    std::int32_t play_pos = 0;    // the next note of the playback
    std::int32_t answer_pos = 0;  // the next note the player must press
    std::int32_t current_note = 0;
    float pulse_phase = 0;
    // "" idle, "start" while the tune plays, "repeat" on the player's turn.
    std::string game_state;

    int note(int position) const;
    int tune_length() const { return stage_level + 1; }
    bool solved() const { return stage_level >= solved_stage; }
};

extern LukPuzzle luk;

// Screen centres of the board's parts, for the puzzle and for whoever plays it.
constexpr float luk_button_x(int note) {
    return 712.0f - 50.0f * static_cast<float>(note);
}
constexpr float luk_button_y = 524;
constexpr float luk_play_x = 462, luk_stop_x = 562, luk_play_y = 434;

// Fresh tunes, back to the first stage, idle.
void deal_luk_board();
// The player presses button `note` on their turn: judged against the tune.
void press_luk_button(int note);
// The draw handler of "puz_q_luk".
void luk_frame();

}  // namespace puzzles
