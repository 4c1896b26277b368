#pragma once
// Walkthroughs: a chapter played by name, one step a line ("take q_bucket", "use q_bucket on
// q_water", "solve the puzzle", ...), never by position. The walker reads the live scene to
// find what a step names, acts through the headless input only, and waits for each step's
// effect to show, within a limit of game time.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "scene_view.h"

namespace play {

class ContactSheet;

struct WalkStep {
    enum Kind {
        ok,        // confirm the message or found clue on screen
        dialogue,  // confirm each line of the story dialogue on screen
        take,      // take OBJ: pick up an item lying in the scene
        use,       // use ITEM on OBJ
        closeup,   // open the close-up SPOT and find all
        solve,     // solve the puzzle
        skip,      // skip the puzzle, through its charged skip button
        next,      // continue: the button under the picture scene
        find_all,  // find all search objects
        sweep,     // sweep the trail
        ending,    // watch the ending: its captions clicked through to the main menu
        chapter    // start the next chapter: from the diary after a chapter, its newest page
    };
    Kind kind;
    std::string object;  // take, use (the item), closeup
    std::string target;  // use
    std::string text;    // the line as written
    int line = 0;
};

struct WalkParse {
    std::vector<WalkStep> steps;
    std::string error;  // "line N: ..." when the walkthrough does not parse
};

WalkParse parse_walkthrough(const std::string& source);

// Plays a walkthrough from the start of the program: past the logos, a new profile, the
// diary, the steps, and back to the diary. feed() runs before every frame.
class Walker {
public:
    struct Options {
        std::string profile = "Walker";
        std::string shot_folder;  // a picture after every step when not empty
        // Takes the close-ups' entries and the search's objects as the walk meets them; the
        // walk then ends once the search is over.
        ContactSheet* sheet = nullptr;
    };
    Walker(std::vector<WalkStep> steps, Options options);
    ~Walker();

    // False once the walk has ended, by the diary opening after the last step or a failure.
    bool feed(long frame);
    bool finished() const { return finished_; }
    const std::vector<std::string>& failures() const { return failures_; }
    const std::vector<std::string>& shots_written() const { return shots_; }
    ContactSheet* sheet() const { return options_.sheet; }
    // Ends the walk where it stands, without a failure.
    void finish() { finished_ = true; }
    // Called instead of feed() for a frame that the walk holds still in, the input left as it
    // is; the time until the next feed() counts towards no step's limit.
    void hold();
    // The clock the steps' limits run on: the engine's, less the time held.
    double now() const;

    // One thing to do: true when done; it may fail the walk or put further actions first.
    using Action = std::function<bool()>;
    // The building blocks of the steps' plans.
    void wait_for(std::string what, double limit_s, std::function<bool()> condition,
                  std::function<std::string()> seen);
    void click(std::function<bool(int& x, int& y)> where, bool right = false);
    // Presses the left button at `from`, moves the pointer to `to` over `moves` frames, holds
    // it there `hold` frames more and lets go.
    void drag(Point from, Point to, int moves = 8, int hold = 0);
    void then(Action action);
    // Runs `plan` now, so what it queues comes before everything queued so far.
    void first(const std::function<void()>& plan);
    void fail(const std::string& why);
    void type_and_enter(const std::string& text);
    void pause_frames(int frames);
    // Waits until no tutorial note is on screen, putting one away with a right click.
    void put_notes_away();
    // With pictures asked for, the screen as it is now, beside the step's own
    // ("step05-held.png" during step 5).
    void shot(const std::string& what);

private:
    void begin_step();
    void end_step();
    void write_shot(const std::string& suffix);

    std::vector<WalkStep> steps_;
    Options options_;
    size_t next_step_ = 0;
    bool in_step_ = false;
    std::deque<Action> actions_;
    bool finished_ = false;
    double held_since_ms_ = -1;  // the start of the hold going on, if any
    double held_ms_ = 0;
    std::vector<std::string> failures_;
    std::vector<std::string> shots_;
};

// The plans of the walk, queued onto the walker.
void plan_prologue(Walker& walker, const std::string& profile);
void plan_step(Walker& walker, const WalkStep& step);
void plan_epilogue(Walker& walker);
// The contact sheet's part: the open close-up's entries, the search's objects.
void plan_closeup_sheet(Walker& walker, ContactSheet& sheet);
void plan_search_sheet(Walker& walker, ContactSheet& sheet);

}  // namespace play
