#pragma once
// The real game on the build's own data, played by the profile "Tester", who has seen every
// tutorial note, from the first scene on (or the chapter given), with its start message
// confirmed (both lines of a start dialogue).
#include <functional>
#include <string>

#include "harness/headless_game.h"

namespace scene_fixture {

class SceneGame {
public:
    // Frames of a tenth of a second, the longest the game steps at once, keep the tests
    // short; every timing in the game follows the frame's time.
    // The chapter is played by a profile that has reached it.
    explicit SceneGame(double frame_ms = 100, int chapter = 1);
    // step runs before every frame from the first frame of the scene on, with the number
    // of frames since then, until it returns false.
    int play(std::function<bool(long frame)> step);

    harness::HeadlessGame game;

private:
    int chapter_;
};

// Plays of a sound since the given frame, and how many of them looped.
int plays_of(const std::string& sound, long from_frame = 0);
int looping_plays_of(const std::string& sound, long from_frame = 0);
int stops_of(const std::string& sound, long from_frame = 0);

// What the puzzle tests read and do between frames.
long frames_now();
// Pressed before the frame's update, so the frame sees the click.
void click_at(int x, int y);
void release();

}  // namespace scene_fixture
