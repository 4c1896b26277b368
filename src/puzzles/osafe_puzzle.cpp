/*
 * Runs a disc-dragging puzzle from one draw handler, with its state in the shared osafe object.
 * osafe_frame deals a pending board, packs pointer, button and frame time into an OsafeInput and
 * hands it to move_osafe_pieces, which moves the discs and reports what was taken up or dropped.
 * After drawing, test_win refreshes the locks and counts the time since solving; at 2000 ms the
 * puzzle is completed. Locks set at the end of one frame decide what may be taken up or shoved in
 * the next.
 */
#include "puzzles/osafe_puzzle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/input.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_geometry.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace puzzles {

OsafePuzzle osafe;

namespace {

constexpr int particles_of_osafe = 13;
// Disc and place coordinates are offsets from this point: it is added for drawing and subtracted
// from the pointer.
constexpr float centre_x = 512, centre_y = 384;
constexpr resources::TColour place_flash = 0x44FF8855;

struct Start {
    float x, y;
};
// Fixed, not dealt at random: the middle disc starts at home, and no two start within a
// disc's reach of each other, so nothing is shoved at the start. The coordinates at 256 are
// pulled back to the bound in the first frame.
constexpr Start start_layout[OsafePuzzle::count] = {
    {128, 240},  {-256, -256}, {-256, 240}, {0, 240},  {0, 0},
    {-128, 240}, {0, -256},    {256, 0},    {-256, 0},
};

effects::TParticleSystem& particles() {
    return *effects::particle_systems[particles_of_osafe];
}

// The puzzle table has to hold q_osafe, since the result is dereferenced straight away.
const PuzzleInfo& info() {
    return *puzzle_of_quest("q_osafe");
}

// A place pulls a disc within its reach towards its middle, by a share of the distance.
void glide_to_places(OsafePiece& piece, float frame_factor) {
    for (int place = 0; place < OsafePuzzle::count; ++place) {
        const float x = osafe_place_x(place), y = osafe_place_y(place);
        if (resources::point_distance(piece.piece_x, piece.piece_y, x, y) >=
            OsafePuzzle::snap_reach)
            continue;
        // The share is ten times the frame's seconds: at 0.02 s a disc 20 pixels off moves 4, then
        // 3.2, slowing as it nears.
        piece.piece_x += (x - piece.piece_x) * 10 * frame_factor;
        piece.piece_y += (y - piece.piece_y) * 10 * frame_factor;
    }
}

// Two discs that overlap part: the one being moved steps back the whole overlap, the other
// gives way by a quarter of it. A locked disc gives way to nothing.
void shove_apart(int k) {
    OsafePiece& piece = osafe.pieces[static_cast<size_t>(k)];
    for (int j = 0; j < OsafePuzzle::count; ++j) {
        if (j == k) continue;
        OsafePiece& other = osafe.pieces[static_cast<size_t>(j)];
        const float d =
            resources::point_distance(piece.piece_x, piece.piece_y, other.piece_x, other.piece_y);
        if (d >= OsafePuzzle::disc) continue;
        // For centres 80 apart the gap is 30: two free discs part by 30 + 7.5 and end 117.5 apart.
        // Both shifts use the distance and angle measured before either disc moved.
        const float gap = std::fabs(d - OsafePuzzle::disc);
        const float angle = point_angle(piece.piece_x, piece.piece_y, other.piece_x, other.piece_y);
        if (!piece.locked) {
            piece.piece_x -= std::cos(angle) * gap;
            piece.piece_y -= std::sin(angle) * gap;
        }
        if (!other.locked) {
            other.piece_x += std::cos(angle) * gap / 4;
            other.piece_y += std::sin(angle) * gap / 4;
        }
    }
}

// Runs after shove_apart, which may push a disc out. A neighbour pushed out is pulled back on its
// own turn in the loop, which for a lower index comes in the next frame.
void keep_in_bounds(OsafePiece& piece) {
    piece.piece_x = std::clamp(piece.piece_x, -OsafePuzzle::bound, OsafePuzzle::bound);
    piece.piece_y = std::clamp(piece.piece_y, -OsafePuzzle::bound, OsafePuzzle::bound);
}

// The grip is a square, not the round disc: the pointer must be less than 48 pixels off on both
// axes.
bool under_pointer(const OsafePiece& piece, const OsafeInput& input) {
    const float dx = input.mouse_x - centre_x - piece.piece_x;
    const float dy = input.mouse_y - centre_y - piece.piece_y;
    return std::fabs(dx) < OsafePuzzle::grip && std::fabs(dy) < OsafePuzzle::grip;
}

bool at_home(const OsafePiece& piece, int k) {
    return piece.id == k + 1 && std::lround(piece.piece_x) == std::lround(osafe_place_x(k)) &&
           std::lround(piece.piece_y) == std::lround(osafe_place_y(k));
}

void draw_places(resources::TColour colour) {
    for (int place = 0; place < OsafePuzzle::count; ++place) {
        const float x = centre_x + osafe_place_x(place), y = centre_y + osafe_place_y(place);
        resources::DrawImageEx("p_place", colour, resources::blend_normal, x, y, 0, 1, 1);
        // From the frame after solving, each of the nine places throws one flash a frame until the
        // timer is reset.
        if (osafe.success_timer <= 0) continue;
        effects::emit(
            particles(), "pflash", place_flash, x + static_cast<float>(core::Random(80) - 40),
            y + static_cast<float>(core::Random(80) - 40),
            static_cast<float>(core::Random(100) - 50), static_cast<float>(core::Random(100) - 50),
            core::Random(10) / 5.0f, 256, resources::blend_additive, 0, 0, true, false, 0);
    }
}

void draw_piece(const OsafePiece& piece, resources::TColour colour, float scale) {
    resources::DrawImageEx("p_f" + std::to_string(piece.id), colour, resources::blend_normal,
                           centre_x + piece.piece_x, centre_y + piece.piece_y, 0, scale, scale);
}

// The discs lying down, then the one in the hand over them, a little larger.
void draw_pieces(resources::TColour colour) {
    for (const OsafePiece& piece : osafe.pieces) {
        if (!piece.dragging) draw_piece(piece, colour, 0.9f);
    }
    for (const OsafePiece& piece : osafe.pieces) {
        if (piece.dragging) draw_piece(piece, colour, 1);
    }
}

// Below full opacity the locks are left as they are and the timer returns to 0. A skip sets the
// timer to 10000, so it is not 0 at the sound test: eff1 is left out and osafe_frame completes the
// puzzle in the same frame.
void test_win(int alpha) {
    bool solved = alpha == 255 && lock_osafe_pieces();
    if (alpha == 255 && skipped(osafe.success_timer)) solved = true;
    if (!solved) {
        osafe.success_timer = 0;
        return;
    }
    if (osafe.success_timer == 0) resources::sounds.PlaySound("eff1", false);
    osafe.success_timer += static_cast<float>(1000 * core::frame_factor);
}

}  // namespace

// Places count row by row from the top left: place 5 has column 5 % 3 - 1 = 1 and row 5 / 3 - 1 =
// 0, so it lies at (128, 0).
float osafe_place_x(int place) {
    return OsafePuzzle::spacing * static_cast<float>(place % 3 - 1);
}

float osafe_place_y(int place) {
    return OsafePuzzle::spacing * static_cast<float>(place / 3 - 1);
}

void deal_osafe_board() {
    osafe.success_timer = 0;
    effects::clear_particles(particles());
    for (int k = 0; k < OsafePuzzle::count; ++k) {
        OsafePiece& piece = osafe.pieces[static_cast<size_t>(k)];
        piece = {start_layout[k].x, start_layout[k].y, k + 1, false, false};
    }
}

OsafeMoves move_osafe_pieces(const OsafeInput& input) {
    OsafeMoves moves;
    // Taken before the loop, so a disc dropped in this frame still keeps another from being taken
    // up until the next one.
    const bool any_dragging = std::any_of(osafe.pieces.begin(), osafe.pieces.end(),
                                          [](const OsafePiece& piece) { return piece.dragging; });
    // While the window fades or the safe stands open, a disc in the hand is let go.
    const bool let_go = input.released || !input.accepts;
    for (int k = 0; k < OsafePuzzle::count; ++k) {
        OsafePiece& piece = osafe.pieces[static_cast<size_t>(k)];
        if (piece.dragging) {
            piece.piece_x = input.mouse_x - centre_x + osafe.grab_dx;
            piece.piece_y = input.mouse_y - centre_y + osafe.grab_dy;
        }
        glide_to_places(piece, input.frame_factor);
        shove_apart(k);
        keep_in_bounds(piece);
        if (!any_dragging && input.accepts && input.clicked && under_pointer(piece, input)) {
            // Keeps the disc from jumping to the pointer: with the pointer at 500 and piece_x at
            // -20 the offset is -8, and a pointer at 510 then puts the disc at 510 - 512 - 8 =
            // -10.
            osafe.grab_dx = centre_x + piece.piece_x - input.mouse_x;
            osafe.grab_dy = centre_y + piece.piece_y - input.mouse_y;
            if (input.held && !piece.locked) {
                piece.dragging = true;
                moves.picked_up = true;
                // One disc a click: the ones after it wait for the next frame.
                break;
            }
        }
        if (let_go) {
            moves.dropped = moves.dropped || piece.dragging;
            piece.dragging = false;
        }
    }
    return moves;
}

bool lock_osafe_pieces() {
    bool all_home = true;
    for (int k = 0; k < OsafePuzzle::count; ++k) {
        OsafePiece& piece = osafe.pieces[static_cast<size_t>(k)];
        // No early exit here: the lock of every disc has to be refreshed, even once one is found
        // away from home.
        piece.locked = at_home(piece, k);
        all_home = all_home && piece.locked;
    }
    return all_home;
}

void osafe_frame() {
    if (take_fresh_board()) deal_osafe_board();
    const int alpha = window_alpha(info());
    const resources::TColour colour = resources::WithAlpha(0xFFFFFFFF, alpha);
    resources::DrawImageEx("p_board", colour, resources::blend_normal, centre_x, centre_y, 0, 1, 1);
    draw_places(colour);
    OsafeInput input;
    input.mouse_x = static_cast<float>(core::mouse_x);
    input.mouse_y = static_cast<float>(core::mouse_y);
    input.clicked = core::clicked;
    input.held = core::mouse_held;
    input.released = engine::mouse_released(engine::MOUSE_LEFT);
    input.accepts = alpha == 255 && osafe.success_timer == 0;
    input.frame_factor = static_cast<float>(core::frame_factor);
    const OsafeMoves moves = move_osafe_pieces(input);
    if (moves.picked_up) core::clicked = false;
    if (moves.picked_up || moves.dropped) resources::sounds.PlaySound("pickup_drop_piece", false);
    draw_pieces(colour);
    effects::set_frame_time(particles(), static_cast<float>(core::frame_factor));
    effects::process(particles());
    test_win(alpha);
    if (osafe.success_timer >= OsafePuzzle::success_delay_ms) {
        // Cleared so that a further frame at full opacity does not find the delay already over.
        osafe.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
