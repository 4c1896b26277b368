/*
 * Turns a text script into commands and plays them into the headless backend frame by frame.
 * Parsing is all or nothing: each line becomes one command, and the first bad line empties the
 * list and leaves an error instead. Before a frame, the driver first lets go of what the last
 * click or key held down, then runs commands until one takes up the frame or the script ends.
 * Waits are kept as a frame or clock time that later feeds compare against. In fast play the
 * driver also looks ahead in the list to decide whether the coming frame must be drawn.
 */
#include "script.h"

#include <map>
#include <sstream>

#include "engine/app.h"
#include "engine/headless.h"
#include "engine/input.h"

namespace play {
namespace {

// A wait starts as a count of frames; parse_wait changes the kind when the amount carries a time
// unit.
const std::map<std::string, Command::Kind> command_names = {
    {"move", Command::move},
    {"press", Command::press},
    {"release", Command::release},
    {"click", Command::click},
    {"key", Command::key},
    {"type", Command::type},
    {"backspace", Command::backspace},
    {"wait", Command::wait_frames},
    {"shot", Command::shot},
    {"inactive", Command::inactive},
    {"active", Command::active},
    {"quit", Command::quit},
};

const std::map<std::string, int> key_names = {
    {"enter", engine::KEY_ENTER}, {"escape", engine::KEY_ESCAPE}, {"space", engine::KEY_SPACE},
    {"shift", engine::KEY_SHIFT}, {"alt", engine::KEY_ALT},       {"ctrl", engine::KEY_CTRL},
};

bool parse_button(std::istringstream& in, int& button) {
    std::string word;
    if (!(in >> word)) return true;  // left by default
    if (word == "left")
        button = engine::MOUSE_LEFT;
    else if (word == "right")
        button = engine::MOUSE_RIGHT;
    else
        return false;
    return true;
}

// Names are tried first, then a decimal code from 1 to 255. The whole word must be the number:
// "65" passes, while "65a" stops after two of its three characters and is refused.
bool parse_key(const std::string& word, int& code) {
    auto named = key_names.find(word);
    if (named != key_names.end()) {
        code = named->second;
        return true;
    }
    // stoi throws both for a word that is no number and for one too large for an int; either way
    // the key is refused.
    try {
        size_t used = 0;
        code = std::stoi(word, &used);
        return used == word.size() && code > 0 && code < 256;
    } catch (...) {
        return false;
    }
}

// The unit must touch the number: "1.5s" splits after three characters and gives 1500 ms, and "10"
// stays ten frames. In "2 s" the loose "s" is left over, and parse_script refuses the line.
bool parse_wait(const std::string& word, Command& command) {
    try {
        size_t used = 0;
        command.amount = std::stod(word, &used);
        std::string unit = word.substr(used);
        if (unit == "ms")
            command.kind = Command::wait_ms;
        else if (unit == "s")
            command.kind = Command::wait_ms, command.amount *= 1000;
        else if (!unit.empty())
            return false;
        return command.amount >= 0;
    } catch (...) {
        return false;
    }
}

// Reads one command's arguments; false when they do not fit the command.
bool parse_arguments(std::istringstream& in, Command& command) {
    std::string word;
    switch (command.kind) {
        case Command::move:
            return static_cast<bool>(in >> command.x >> command.y);
        case Command::press:
        case Command::click:
            return (in >> command.x >> command.y) && parse_button(in, command.button);
        case Command::release:
            return parse_button(in, command.button);
        case Command::key:
            return (in >> word) && parse_key(word, command.button);
        case Command::type:
            // Skips the blanks before the text but keeps those inside and after it.
            std::getline(in >> std::ws, command.text);
            return !command.text.empty();
        case Command::wait_frames:
            return (in >> word) && parse_wait(word, command);
        case Command::shot:
            return static_cast<bool>(in >> command.text);
        default:
            return true;
    }
}

}  // namespace

ParseResult parse_script(const std::string& source) {
    ParseResult result;
    std::istringstream lines(source);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string name;
        if (!(in >> name) || name[0] == '#') continue;
        auto kind = command_names.find(name);
        // An unknown name gets quit only as a filler; the test below refuses the line before the
        // command can be stored.
        Command command{kind == command_names.end() ? Command::quit : kind->second};
        command.line = number;
        std::string rest;
        // The arguments must be read before looking for leftover words. Only typed text is exempt,
        // since it has already taken the rest of the line.
        if (kind == command_names.end() || !parse_arguments(in, command) ||
            (command.kind != Command::type && (in >> rest))) {
            result.error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            result.commands.clear();
            return result;
        }
        result.commands.push_back(command);
    }
    return result;
}

Driver::Driver(std::vector<Command> commands, std::string shot_folder)
    : commands_(std::move(commands)), shot_folder_(std::move(shot_folder)) {}

bool Driver::feed(long frame) {
    // A click or key lasts one frame: let go of it before the next command runs.
    if (release_button_ >= 0) engine::headless::mouse_release(release_button_);
    if (release_key_ >= 0) engine::headless::key_release(release_key_);
    // Cleared so that the same button or key is not released again on later frames.
    release_button_ = release_key_ = -1;

    bool more = true;
    if ((wait_until_frame_ < 0 || frame >= wait_until_frame_) &&
        (wait_until_ms_ < 0 || engine::time_ms() >= wait_until_ms_)) {
        wait_until_frame_ = -1;
        wait_until_ms_ = -1;
        // Stays false only when the list runs out or quit is met. A final click still returns
        // true, so the next feed can release it.
        more = false;
        while (next_ < commands_.size()) {
            const Command& command = commands_[next_++];
            if (command.kind == Command::quit) break;
            if (!step(command, frame)) {
                more = true;  // the rest waits for a later frame
                break;
            }
        }
    }
    if (fast_) engine::headless::set_rasterising(more && shot_follows(frame));
    return more;
}

// Must foresee what feed will do at frame + 1. With a wait until frame 13, the answer is false at
// frame 11, but at frame 12 the commands after the wait are searched for a shot.
bool Driver::shot_follows(long frame) const {
    if (wait_until_frame_ >= 0 && frame + 1 < wait_until_frame_) return false;
    if (wait_until_ms_ >= 0 && engine::time_ms() + engine::headless::frame_ms() < wait_until_ms_) {
        return false;
    }
    for (size_t i = next_; i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        if (command.kind == Command::shot) return true;
        // Has to agree with the commands for which step returns true; otherwise a shot could be
        // taken of a frame that was not drawn.
        const bool takes_no_frame =
            command.kind == Command::move ||
            ((command.kind == Command::wait_frames || command.kind == Command::wait_ms) &&
             command.amount <= 0);
        if (!takes_no_frame) return false;
    }
    return false;
}

// Runs one command; false when it takes up the current frame.
bool Driver::step(const Command& command, long frame) {
    namespace headless = engine::headless;
    switch (command.kind) {
        case Command::move:
            headless::mouse_move(command.x, command.y);
            return true;
        case Command::press:
            headless::mouse_move(command.x, command.y);
            headless::mouse_press(command.button);
            return false;
        case Command::release:
            headless::mouse_release(command.button);
            return false;
        case Command::click:
            headless::mouse_move(command.x, command.y);
            headless::mouse_press(command.button);
            release_button_ = command.button;
            return false;
        case Command::key:
            headless::key_press(command.button);
            release_key_ = command.button;
            return false;
        case Command::type:
            headless::type_text(command.text);
            return false;
        case Command::backspace:
            headless::backspace();
            return false;
        case Command::wait_frames:
            // The fraction is dropped: "wait 2.7" at frame 10 resumes at 12. Even "wait 0.5" ends
            // this feed, because its amount is above zero.
            wait_until_frame_ = frame + static_cast<long>(command.amount);
            return command.amount <= 0;
        case Command::wait_ms:
            wait_until_ms_ = engine::time_ms() + command.amount;
            return command.amount <= 0;
        case Command::shot: {
            // Folder and name are joined as they are, with no separator added. A failed write is
            // recorded and the script goes on.
            std::string path = shot_folder_ + command.text;
            if (headless::screenshot(path))
                shots_.push_back(path);
            else
                failures_.push_back("line " + std::to_string(command.line) + ": cannot write " +
                                    path);
            return true;
        }
        case Command::inactive:
            headless::set_window_active(false);
            return false;
        case Command::active:
            headless::set_window_active(true);
            return false;
        case Command::quit:
            return false;
    }
    return true;
}

}  // namespace play
