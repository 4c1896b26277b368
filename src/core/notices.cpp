/*
 * Queues notice keys in order of arrival, and turns the first failed save of each kind into a log
 * line and a queued notice.
 */
#include "core/notices.h"

#include <algorithm>
#include <array>
#include <deque>

#include "engine/app.h"

namespace core {

namespace {

std::deque<std::string> waiting;

struct SaveFailureText {
    const char* log_line;
    const char* notice;
};

// In the order of SavedFile.
constexpr std::array<SaveFailureText, 3> save_failure_texts = {{
    {"The player's profile could not be saved: ", "unsaved_profile"},
    {"Progress could not be saved: ", "unsaved_progress"},
    {"The options could not be saved: ", "unsaved_options"},
}};

std::array<bool, save_failure_texts.size()> reported{};

}  // namespace

void post_notice(const std::string& key) {
    // Only waiting keys are compared, so a notice already taken can be queued again.
    if (std::find(waiting.begin(), waiting.end(), key) == waiting.end()) waiting.push_back(key);
}

std::optional<std::string> take_notice() {
    if (waiting.empty()) return std::nullopt;
    std::string key = std::move(waiting.front());
    waiting.pop_front();
    return key;
}

void report_save_failure(SavedFile kind, const std::string& path) {
    // The kind indexes both arrays unchecked, so a new SavedFile value needs its entry in
    // save_failure_texts at the same position.
    const auto index = static_cast<size_t>(kind);
    if (reported[index]) return;
    reported[index] = true;
    engine::log_line(save_failure_texts[index].log_line + path);
    post_notice(save_failure_texts[index].notice);
}

}  // namespace core
