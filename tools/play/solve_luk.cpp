// The hatch's tone lock: press play, watch which button lights at each place of the tune (the
// lit button carries its place), then press the same buttons back in that order.
#include <memory>
#include <vector>

#include "level/level.h"
#include "puzzle_solvers.h"
#include "puzzles/luk_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::luk;

struct Tune {
    std::vector<int> notes;
    int place_seen = 0;  // the place shown on the last lit button
};

Point button_centre(int note) {
    return {static_cast<int>(puzzles::luk_button_x(note)), static_cast<int>(puzzles::luk_button_y)};
}

// Polls the board until the player's turn comes, noting each newly lit button.
void listen(Walker& walker, const std::shared_ptr<Tune>& tune) {
    walker.then([tune] {
        if (luk.game_state == "start") {
            if (luk.play_pos != tune->place_seen && luk.play_pos > 0) {
                tune->notes.push_back(luk.current_note);
                tune->place_seen = luk.play_pos;
            }
            return false;
        }
        return true;
    });
}

void press_back(Walker& walker, const std::shared_ptr<Tune>& tune) {
    walker.then([&walker, tune] {
        if (luk.game_state != "repeat") return true;
        walker.first([&] {
            for (int note : tune->notes) {
                click_at(walker, button_centre(note));
                walker.pause_frames(2);
            }
        });
        return true;
    });
}

void play_stages(Walker& walker, int attempts_left) {
    walker.then([&walker, attempts_left] {
        if (luk.solved() || level::level.mode != "quest") return true;
        if (attempts_left == 0) {
            walker.fail("the tone lock does not open");
            return true;
        }
        walker.first([&] {
            auto tune = std::make_shared<Tune>();
            click_at(walker, {static_cast<int>(puzzles::luk_play_x),
                              static_cast<int>(puzzles::luk_play_y)});
            listen(walker, tune);
            press_back(walker, tune);
            walker.pause_frames(2);
            play_stages(walker, attempts_left - 1);
        });
        return true;
    });
}

}  // namespace

void solve_luk(Walker& walker) {
    play_stages(walker, 12);
}

}  // namespace play
