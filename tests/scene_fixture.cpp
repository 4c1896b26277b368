/*
 * Runs the game headless under a prepared profile and lets a test act between frames.
 * SceneGame::play saves the profile on frame 0, waits for screen state 7, starts the chapter,
 * confirms its opening messages and then hands over to the test's step function. The free
 * functions read the headless engine's sound log and frame count or drive its mouse, so a step can
 * call them directly.
 */
#include "scene_fixture.h"

#include <filesystem>

#include "core/frame_state.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "level/messages.h"
#include "player/profile.h"
#include "player/profile_name.h"

namespace scene_fixture {

namespace {

using SoundCall = engine::headless::SoundCall;

int calls_of(SoundCall::Kind kind, const std::string& sound, long from_frame, bool loops_only) {
    int count = 0;
    for (const SoundCall& call : engine::headless::sound_calls()) {
        if (call.kind != kind || call.frame < from_frame || (loops_only && !call.loop)) continue;
        // The folder in the recorded name is ignored but the file name must match whole: for
        // "bell", a call of "x/bell.ogg" counts and one of "x/bell2.ogg" doesn't.
        if (std::filesystem::path(call.name).filename() == sound + ".ogg") ++count;
    }
    return count;
}

}  // namespace

SceneGame::SceneGame(double frame_ms, int chapter) : chapter_(chapter) {
    game.options().frame_ms = frame_ms;
}

int SceneGame::play(std::function<bool(long frame)> step) {
    // Stays at -1 until the chapter has been started; from then on it is the number the next call
    // of step receives.
    long scene_frames = -1;
    return game.run([&](long frame) {
        if (frame == 0) {
            player::profile_name = "Tester";
            player::reset_profile();
            player::reached_chapter = chapter_;
            // A player who has met the tutorial notes: none comes between the test and the
            // scene.
            for (bool* shown : {&player::hzoom_shown, &player::hint1_shown, &player::hint2_shown,
                                &player::hint3_shown, &player::hint4_shown, &player::hint5_shown,
                                &player::hint6_shown, &player::drain_shown})
                *shown = true;
            player::save_profile();
        }
        if (scene_frames < 0 && core::screen_state == 7) {
            player::profile_name = "Tester";
            frontend::start_chapter(chapter_);
            scene_frames = 0;
            return true;
        }
        if (scene_frames == 0) level::message_ok();
        // The second line of a start dialogue follows the first at once.
        if (scene_frames == 1 && gui::element_named("wnd_mes").show) level::message_ok();
        // Before the scene the game just runs on. Step is first called in the callback after the
        // one that started the chapter, with 0, and by then that frame's message has been
        // confirmed.
        return scene_frames < 0 || step(scene_frames++);
    });
}

int plays_of(const std::string& sound, long from_frame) {
    return calls_of(SoundCall::play, sound, from_frame, false);
}
int looping_plays_of(const std::string& sound, long from_frame) {
    return calls_of(SoundCall::play, sound, from_frame, true);
}
int stops_of(const std::string& sound, long from_frame) {
    return calls_of(SoundCall::stop, sound, from_frame, false);
}

long frames_now() {
    return engine::headless::frames_run();
}
void click_at(int x, int y) {
    engine::headless::mouse_move(x, y);
    engine::headless::mouse_press(engine::MOUSE_LEFT);
}
void release() {
    engine::headless::mouse_release(engine::MOUSE_LEFT);
}

}  // namespace scene_fixture
