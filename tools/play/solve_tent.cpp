// The camp's two pictures: the lens is swept over the picture row by row; where what it shows
// differs from the picture beneath it, the lens is brought over the difference and clicked.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "engine/headless.h"
#include "puzzle_solvers.h"
#include "puzzles/tent_puzzle.h"
#include "resources/draw_image.h"
#include "walk_steps.h"

namespace play {

namespace {

// The picture lies centred on the screen.
constexpr float picture_centre_x = 512, picture_centre_y = 384;
constexpr int sweep_step = 40;
// A colour channel further apart than this tells the two pictures apart.
constexpr int tolerance = 24;
// Fewer differing pixels than this are not worth a look.
constexpr int least_pixels = 8;
// A difference seen this close to one already clicked is that one.
constexpr float same_place = 40;

struct Seen {
    bool any = false;
    float x = 0, y = 0;  // the middle of the differing pixels, on the screen
};

struct Sweep {
    std::vector<Point> stops;
    size_t next = 0;
    std::vector<Seen> clicked;
};

bool differs(resources::TColour a, resources::TColour b) {
    for (const int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return true;
    }
    return false;
}

// Each pixel the lens shows for the pointer where it is, against the picture's pixel beneath
// it on the screen.
Seen under_lens() {
    const float pointer_x = static_cast<float>(core::mouse_x);
    const float pointer_y = static_cast<float>(core::mouse_y);
    const puzzles::TentLensView view = puzzles::tent_lens_view(pointer_x, pointer_y);
    const int width = resources::ImageWidth("p_pic1"), height = resources::ImageHeight("p_pic1");
    const int lens_width = resources::ImageWidth("p_pic2");
    const int lens_height = resources::ImageHeight("p_pic2");
    const float left = picture_centre_x - static_cast<float>(width) / 2;
    const float top = picture_centre_y - static_cast<float>(height) / 2;
    const int size = static_cast<int>(puzzles::tent_lens_size);
    const float corner_x = view.centre_x - static_cast<float>(size) / 2;
    const float corner_y = view.centre_y - static_cast<float>(size) / 2;
    double sum_x = 0, sum_y = 0;
    int count = 0;
    for (int v = 0; v < size; ++v) {
        for (int u = 0; u < size; ++u) {
            const int lens_x = static_cast<int>(view.source_x) + u;
            const int lens_y = static_cast<int>(view.source_y) + v;
            if (lens_x < 0 || lens_y < 0 || lens_x >= lens_width || lens_y >= lens_height) continue;
            const float screen_x = corner_x + static_cast<float>(u);
            const float screen_y = corner_y + static_cast<float>(v);
            const int x = static_cast<int>(std::floor(screen_x - left));
            const int y = static_cast<int>(std::floor(screen_y - top));
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            if (!differs(resources::ImagePixel("p_pic1", x, y),
                         resources::ImagePixel("p_pic2", lens_x, lens_y)))
                continue;
            sum_x += screen_x;
            sum_y += screen_y;
            ++count;
        }
    }
    if (count < least_pixels) return {};
    return {true, static_cast<float>(sum_x / count), static_cast<float>(sum_y / count)};
}

// Where the pointer goes so that the lens's middle lies over that place on the screen.
Point pointer_for_lens_over(const Seen& seen) {
    const float pointer_x = static_cast<float>(core::mouse_x);
    const float pointer_y = static_cast<float>(core::mouse_y);
    const puzzles::TentLensView view = puzzles::tent_lens_view(pointer_x, pointer_y);
    return {static_cast<int>(std::lround(seen.x + pointer_x - view.centre_x)),
            static_cast<int>(std::lround(seen.y + pointer_y - view.centre_y))};
}

bool clicked_before(const Sweep& sweep, const Seen& seen) {
    for (const Seen& done : sweep.clicked) {
        if (std::hypot(done.x - seen.x, done.y - seen.y) < same_place) return true;
    }
    return false;
}

bool all_found() {
    return puzzles::tent_found_count() == static_cast<int>(puzzles::tent_differences.size());
}

void move_and_look(Walker& walker, Point to) {
    walker.then([to] {
        engine::headless::mouse_move(to.x, to.y);
        return true;
    });
    walker.pause_frames(1);
}

// With the lens roughly over a difference: centre it there, look again, and click.
void click_difference(Walker& walker, const std::shared_ptr<Sweep>& sweep, const Seen& first) {
    move_and_look(walker, pointer_for_lens_over(first));
    walker.then([&walker, sweep, first] {
        Seen seen = under_lens();
        if (!seen.any) seen = first;
        sweep->clicked.push_back(seen);
        walker.first([&walker, seen] {
            click_at(walker, pointer_for_lens_over(seen));
            walker.pause_frames(2);
        });
        return true;
    });
}

void sweep_on(Walker& walker, const std::shared_ptr<Sweep>& sweep) {
    walker.then([&walker, sweep] {
        if (all_found()) return true;
        if (sweep->next == sweep->stops.size()) {
            walker.fail("the lens found " + std::to_string(puzzles::tent_found_count()) +
                        " of the seven differences");
            return true;
        }
        const Point stop = sweep->stops[sweep->next++];
        walker.first([&walker, sweep, stop] {
            move_and_look(walker, stop);
            walker.then([&walker, sweep] {
                const Seen seen = under_lens();
                walker.first([&walker, sweep, seen] {
                    if (seen.any && !clicked_before(*sweep, seen))
                        click_difference(walker, sweep, seen);
                    sweep_on(walker, sweep);
                });
                return true;
            });
        });
        return true;
    });
}

}  // namespace

void solve_tent(Walker& walker) {
    auto sweep = std::make_shared<Sweep>();
    const int width = resources::ImageWidth("p_pic1"), height = resources::ImageHeight("p_pic1");
    const int left = static_cast<int>(picture_centre_x) - width / 2;
    const int top = static_cast<int>(picture_centre_y) - height / 2;
    for (int y = top + sweep_step / 2; y < top + height; y += sweep_step) {
        for (int x = left + sweep_step / 2; x < left + width; x += sweep_step)
            sweep->stops.push_back({x, y});
    }
    sweep_on(walker, sweep);
}

}  // namespace play
