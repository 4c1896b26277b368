/*
 * Plays a scripted walk as a queue of small actions, each called again frame after frame until it
 * returns true. feed() drives it all: when the queue runs dry it closes the step in hand and has
 * the next one planned, with the prologue queued at construction and the epilogue after the last
 * step. The input helpers only append lambdas, which keep their progress behind a shared_ptr so
 * that it lasts from one call to the next. Ending the walk is just a flag, which feed() checks
 * after each action.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/app.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "scene_view.h"
#include "walkthrough.h"

namespace play {

namespace {

// A click is a move, a press a frame later and the release another frame later, so the
// game has seen the pointer arrive before the button goes down.
enum class ClickPhase { note, move, press, release };

// Any opacity above zero counts, so a note still fading in already holds a click back.
bool note_on_screen() {
    return opacity("wnd_imes") > 0;
}

}  // namespace

Walker::Walker(std::vector<WalkStep> steps, Options options)
    : steps_(std::move(steps)), options_(std::move(options)) {
    // The profile is read from options_, because the parameter has been moved from by now.
    plan_prologue(*this, options_.profile);
}

Walker::~Walker() = default;

bool Walker::feed(long) {
    if (finished_) return false;
    // The time held is added on the first feed() after it. Held at 1000 ms and fed again at 1400,
    // the walk adds 400, so now() still reads 1000.
    if (held_since_ms_ >= 0) held_ms_ += engine::time_ms() - std::exchange(held_since_ms_, -1);
    while (true) {
        if (actions_.empty()) {
            if (in_step_) end_step();
            if (next_step_ < steps_.size()) {
                begin_step();
            } else if (next_step_ == steps_.size()) {
                // One past the end marks the epilogue as planned: the next time the queue is empty
                // the walk finishes, and fail() reports "after the last step".
                ++next_step_;
                plan_epilogue(*this);
            } else {
                finished_ = true;
                return false;
            }
            continue;
        }
        // Taken out of the queue before it runs, since the action may itself change the queue.
        Action action = std::move(actions_.front());
        actions_.pop_front();
        // With 5 actions left and an unfinished action that puts 2 first, the size becomes 7 and
        // the action goes back in at index 2, behind them. This counts on an unfinished action
        // adding through first(), not at the back.
        const size_t before = actions_.size();
        const bool done = action();
        if (finished_) return false;
        if (!done) {
            // After whatever it put first.
            actions_.insert(actions_.begin() + static_cast<long>(actions_.size() - before),
                            std::move(action));
            return true;
        }
    }
}

void Walker::hold() {
    // Only the first of several holds in a row sets the start, so they count as one stretch.
    if (held_since_ms_ < 0) held_since_ms_ = engine::time_ms();
}

double Walker::now() const {
    // A hold still going on is not subtracted until feed() resumes.
    return engine::time_ms() - held_ms_;
}

void Walker::begin_step() {
    in_step_ = true;
    plan_step(*this, steps_[next_step_]);
    // From here on next_step_ is the running step's number counted from 1: the pictures use it as
    // it is, and fail() finds the step at next_step_ - 1.
    ++next_step_;
}

void Walker::end_step() {
    in_step_ = false;
    // Reached only once the step's queue is empty, so the picture shows the step's effect. A step
    // that fails gets none, as feed() returns earlier.
    write_shot("");
}

void Walker::shot(const std::string& what) {
    // Queued, so the picture is taken when the walk gets to this point of the plan, not while the
    // plan is being made.
    then([this, what] {
        write_shot("-" + what);
        return true;
    });
}

// "step05.png" after step 5, "step05-held.png" during it; only with pictures asked for.
void Walker::write_shot(const std::string& suffix) {
    if (options_.shot_folder.empty()) return;
    char step[16];
    std::snprintf(step, sizeof step, "step%02zu", next_step_);
    const std::string name = step + suffix + ".png";
    if (engine::headless::screenshot(options_.shot_folder + name)) shots_.push_back(name);
}

// Does not interrupt the action that calls it; once that returns, feed() drops it and runs nothing
// more.
void Walker::fail(const std::string& why) {
    std::string where = "before the first step";
    if (next_step_ > steps_.size()) {
        where = "after the last step";
    } else if (in_step_) {
        const WalkStep& step = steps_[next_step_ - 1];
        where = "line " + std::to_string(step.line) + " \"" + step.text + "\"";
    }
    failures_.push_back(where + ": " + why);
    finished_ = true;
}

void Walker::then(Action action) {
    actions_.push_back(std::move(action));
}

void Walker::first(const std::function<void()>& plan) {
    std::deque<Action> later;
    // The plan sees an empty queue, so its then() calls keep their order: with A, B waiting and X,
    // Y planned, the result is X, Y, A, B.
    later.swap(actions_);
    plan();
    for (Action& action : later)
        actions_.push_back(std::move(action));
}

void Walker::wait_for(std::string what, double limit_s, std::function<bool()> condition,
                      std::function<std::string()> seen) {
    // Set on the first call, so the limit runs from when the walk reaches this wait, not from when
    // it was queued.
    auto started = std::make_shared<double>(-1);
    then([this, what, limit_s, condition, seen, started] {
        const double now = this->now();
        if (*started < 0) *started = now;
        // Tested before the limit, so an effect that shows on a late frame still counts.
        if (condition()) return true;
        if (now - *started > limit_s * 1000) {
            fail("waited " + std::to_string(static_cast<int>(limit_s)) + " s of game time for " +
                 what + "; saw " + seen());
        }
        return false;
    });
}

namespace {

// A tutorial note that comes up takes the next press: a right click puts it away. True while
// one is on screen or being put away.
bool note_in_the_way(bool& dismissing) {
    namespace headless = engine::headless;
    // The release comes one call after the press. It still returns true, so the note is looked at
    // afresh on the next call.
    if (dismissing) {
        headless::mouse_release(engine::MOUSE_RIGHT);
        dismissing = false;
        return true;
    }
    if (!note_on_screen()) return false;
    // A partly faded note blocks the caller but is not clicked until it is fully opaque.
    if (opacity("wnd_imes") == 255) {
        headless::mouse_press(engine::MOUSE_RIGHT);
        dismissing = true;
    }
    return true;
}

}  // namespace

void Walker::put_notes_away() {
    auto dismissing = std::make_shared<bool>(false);
    then([dismissing] { return !note_in_the_way(*dismissing); });
}

void Walker::click(std::function<bool(int& x, int& y)> where, bool right) {
    auto phase = std::make_shared<ClickPhase>(ClickPhase::note);
    auto dismissing = std::make_shared<bool>(false);
    const int button = right ? engine::MOUSE_RIGHT : engine::MOUSE_LEFT;
    then([=, this] {
        namespace headless = engine::headless;
        switch (*phase) {
            case ClickPhase::note:
                if (note_in_the_way(*dismissing)) return false;
                *phase = ClickPhase::move;
                [[fallthrough]];
            case ClickPhase::move: {
                int x = 0, y = 0;
                // Asked again each frame until it gives a position, so the click goes to where the
                // target is now.
                if (!where(x, y)) return false;
                headless::mouse_move(x, y);
                *phase = ClickPhase::press;
                return false;
            }
            case ClickPhase::press:
                // A note that came up since the move would take this press, so the click starts
                // over and finds its target again.
                if (note_on_screen()) {
                    *phase = ClickPhase::note;
                    return false;
                }
                headless::mouse_press(button);
                *phase = ClickPhase::release;
                return false;
            case ClickPhase::release:
                headless::mouse_release(button);
                return true;
        }
        return true;
    });
}

void Walker::drag(Point from, Point to, int moves, int hold) {
    // -2: a note in the way, -1: the pointer goes to the start, 0: the press, then one move
    // a frame, the frames held still at the end, and the release.
    auto frame = std::make_shared<int>(-2);
    auto dismissing = std::make_shared<bool>(false);
    then([=] {
        namespace headless = engine::headless;
        if (*frame == -2) {
            if (note_in_the_way(*dismissing)) return false;
            *frame = -1;
        }
        if (*frame == -1) {
            headless::mouse_move(from.x, from.y);
        } else if (*frame == 0) {
            headless::mouse_press(engine::MOUSE_LEFT);
        } else if (*frame <= moves) {
            // From x 100 to 180 in 8 moves, frame 1 goes to 110 and frame 8 exactly to 180.
            const double t = static_cast<double>(*frame) / moves;
            headless::mouse_move(static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
                                 static_cast<int>(std::lround(from.y + (to.y - from.y) * t)));
        } else if (*frame > moves + hold) {
            headless::mouse_release(engine::MOUSE_LEFT);
            return true;
        }
        // Frames between the last move and the release match no branch, so the pointer rests with
        // the button down. With 8 moves and a hold of 3, the release comes at frame 12.
        ++*frame;
        return false;
    });
}

void Walker::type_and_enter(const std::string& text) {
    auto phase = std::make_shared<int>(0);
    then([text, phase] {
        // Each call moves on one phase, so the text, Enter going down and Enter coming up fall on
        // separate frames.
        switch ((*phase)++) {
            case 0:
                engine::headless::type_text(text);
                return false;
            case 1:
                engine::headless::key_press(engine::KEY_ENTER);
                return false;
            default:
                engine::headless::key_release(engine::KEY_ENTER);
                return true;
        }
    });
}

void Walker::pause_frames(int frames) {
    auto left = std::make_shared<int>(frames);
    // A count of 3 returns false three times and then true; zero or less is done at once.
    then([left] { return (*left)-- <= 0; });
}

}  // namespace play
