#pragma once
// Scripts of input for the headless backend: what a player does, frame by frame.
#include <string>
#include <vector>

namespace play {

struct Command {
    enum Kind {
        move,       // x y
        press,      // x y button
        release,    // button
        click,      // x y button: press, then release on the next frame
        key,        // code: down, then up on the next frame
        type,       // text
        backspace,  //
        wait_frames,
        wait_ms,  // game-clock milliseconds
        shot,     // file name
        inactive,
        active,
        quit
    };
    Kind kind;
    int x = 0;
    int y = 0;
    int button = 0;  // or key code
    double amount = 0;
    std::string text;
    int line = 0;
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error;  // "line N: ..." when the script does not parse
};

ParseResult parse_script(const std::string& source);

// Plays commands into the headless backend; feed() is called before every frame.
class Driver {
public:
    Driver(std::vector<Command> commands, std::string shot_folder);
    // Fast play: only the frames that a shot will show are drawn onto the screen; every
    // other frame still runs its logic and its draw calls.
    void set_fast(bool fast) { fast_ = fast; }
    // Returns false when the script has ended and the game should stop.
    bool feed(long frame);
    const std::vector<std::string>& shots_written() const { return shots_; }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    bool step(const Command& command, long frame);
    // Whether the next feed writes a shot, so that the frame about to run must be drawn.
    bool shot_follows(long frame) const;

    std::vector<Command> commands_;
    std::string shot_folder_;
    size_t next_ = 0;
    long wait_until_frame_ = -1;
    double wait_until_ms_ = -1;
    int release_button_ = -1;
    int release_key_ = -1;
    bool fast_ = false;
    std::vector<std::string> shots_;
    std::vector<std::string> failures_;
};

}  // namespace play
