#pragma once
// The professor's study's puzzle: a torn photograph of ten pieces. The first lies fixed in
// its place; the others are dragged by their visible parts, the one dragged coming to the
// top of the pile, and a piece dropped near its place snaps into it.
#include <array>

namespace puzzles {

struct PhotoPiece {
    float x = 0, y = 0;  // its centre on the screen
    bool placed = false;
    bool dragging = false;
    int id = 0;  // 0 to 9; drawn as "p_p" followed by id + 1
};

struct PhotoPlace {
    float catch_x, catch_y;  // a piece whose centre comes this near is taken in
    float snap_x, snap_y;    // and lies here
};

// By id; the anchor, id 0, never moves from its place.
constexpr std::array<PhotoPlace, 10> photo_places = {{{297, 234, 297, 234},
                                                      {413, 208, 413, 208},
                                                      {578, 238, 578, 238},
                                                      {723, 242, 723, 242},
                                                      {318, 355, 318, 355},
                                                      {460, 338, 460, 338},
                                                      {670, 375, 670, 375},
                                                      {350, 499, 349, 499},
                                                      {564, 500, 564, 500},
                                                      {719, 506, 718, 507}}};

struct PhotoPuzzle {
    static constexpr float snap_distance = 16;
    std::array<PhotoPiece, 10> pile;  // in drawing order: the last lies on top
    float grab_dx = 0, grab_dy = 0;   // from the pointer to the dragged piece's centre
};

extern PhotoPuzzle photo;

void deal_photo_board();
bool photo_solved();
// The draw handler of "puz_q_photo".
void photo_frame();

}  // namespace puzzles
