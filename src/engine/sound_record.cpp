// The headless backend's list of sound calls: tests and the headless player read what the game
// played, stopped and at which volume, frame by frame.
#include "engine/headless.h"
#include "engine/internal.h"

namespace engine {

namespace {

std::vector<headless::SoundCall>& recorded() {
    static std::vector<headless::SoundCall> calls;
    return calls;
}

}  // namespace

const std::vector<headless::SoundCall>& headless::sound_calls() {
    return recorded();
}

void headless::clear_sound_calls() {
    recorded().clear();
}

// Only the headless backend records: a real game session would grow the list without end.
void detail::record_sound(headless::SoundCall call) {
    if (!state().headless) return;
    call.frame = headless::frames_run();
    recorded().push_back(std::move(call));
}

}  // namespace engine
