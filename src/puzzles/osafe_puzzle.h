#pragma once
// The second chapter's puzzle, the safe's lock: nine discs dragged onto a 3 x 3 grid of
// places. Discs shove each other apart, a disc let go near a place glides into it, and a
// disc that rests exactly on its own place locks there. All nine at home open the safe.
#include <array>

namespace puzzles {

struct OsafePiece {
    float piece_x = 0, piece_y = 0;  // the centre, relative to the screen centre
    int id = 0;                      // the picture "p_f" + id
    bool dragging = false;
    bool locked = false;  // at home: neither moved nor shoved
};

struct OsafePuzzle {
    static constexpr int count = 9;
    static constexpr float spacing = 128;    // between the places of the grid
    static constexpr float bound = 254;      // no centre goes further from the middle
    static constexpr float snap_reach = 32;  // a place pulls a disc in from this near
    static constexpr float disc = 110;       // two centres closer than this shove apart
    static constexpr float grip = 48;        // half the square a disc is taken by
    static constexpr float success_delay_ms = 2000;

    std::array<OsafePiece, count> pieces;
    float grab_dx = 0, grab_dy = 0;  // from the pointer to the dragged disc's centre
    float success_timer = 0;
};

extern OsafePuzzle osafe;

// The pointer and the button of one frame, in screen pixels, and the frame's seconds.
struct OsafeInput {
    float mouse_x = 0, mouse_y = 0;
    bool clicked = false, held = false, released = false;
    // False while the window fades or once the safe is open: nothing is taken up then.
    bool accepts = true;
    float frame_factor = 0;
};

// What the pointer did this frame, for the sounds.
struct OsafeMoves {
    bool picked_up = false;
    bool dropped = false;
};

// The fixed start layout; no disc is dragged.
void deal_osafe_board();
float osafe_place_x(int place);
float osafe_place_y(int place);
// Drag, glide into a place, shove, keep within bounds, take up and let go.
OsafeMoves move_osafe_pieces(const OsafeInput& input);
// Locks every disc at home and frees the others; true when all nine are at home.
bool lock_osafe_pieces();
// The draw handler of "puz_q_osafe".
void osafe_frame();

}  // namespace puzzles
