// The logical screen on the destination: letterboxing, the mouse mapping back, nested clip
// rectangles and the frame's batch.
#include <algorithm>
#include <cstdint>

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace engine {

namespace detail {

// Because constinit sets this up before any dynamic initialiser runs, no start-up code can find it
// half built.
constinit Render render_state;

namespace {

SDL_Rect full_logical_screen() {
    return {0, 0, state().logical_w, state().logical_h};
}

// Rectangles that don't overlap give a width or height of 0, never a negative one: x from 0 to 100
// against x from 150 to 200 gives left 150, right 100 and so width 0.
SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    int left = std::max(a.x, b.x);
    int top = std::max(a.y, b.y);
    int right = std::min(a.x + a.w, b.x + b.w);
    int bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The innermost clip rectangle in destination pixels, inside the view's area.
void apply_clip() {
    Render& r = render();
    SDL_Rect logical = r.clips.empty() ? full_logical_screen() : r.clips.back();
    SDL_FPoint first = to_destination(static_cast<float>(logical.x), static_cast<float>(logical.y));
    SDL_FPoint last = to_destination(static_cast<float>(logical.x + logical.w),
                                     static_cast<float>(logical.y + logical.h));
    // The edges are rounded, not the size, so neighbouring rectangles meet without a gap. Edges at
    // 1.5 and 3.0 become 2 and 3, a width of 1, and a neighbour starting at 3.0 begins exactly
    // there.
    int left = static_cast<int>(SDL_lroundf(first.x));
    int top = static_cast<int>(SDL_lroundf(first.y));
    SDL_Rect clip{left, top, static_cast<int>(SDL_lroundf(last.x)) - left,
                  static_cast<int>(SDL_lroundf(last.y)) - top};
    clip = intersection(clip, r.view.area);
    r.clip_rect = clip;
    r.clip_empty = clip.w <= 0 || clip.h <= 0;
    // SDL keeps its earlier rectangle when the clip is empty, so clip_empty is what tells that
    // nothing is to be drawn.
    if (!r.clip_empty) SDL_RenderSetClipRect(state().renderer, &clip);
}

// Gives the size in window coordinates, the units of the mouse, which can differ from the
// renderer's pixels on dense displays.
void output_size(int& w, int& h) {
    const State& s = state();
    w = s.headless_options.window_width;
    h = s.headless_options.window_height;
    if (!s.headless && s.window) SDL_GetWindowSize(s.window, &w, &h);
}

}  // namespace

// The largest centred rectangle of the logical screen's shape. The shapes are compared by
// cross-multiplying in 64 bits, which needs no fractions. For 800 by 600 in 1920 by 1080, 1152000
// > 864000, so the width becomes 1440 with bars of 240 on each side.
SDL_Rect letterbox(int outer_w, int outer_h) {
    const std::int64_t lw = std::max(1, state().logical_w);
    const std::int64_t lh = std::max(1, state().logical_h);
    std::int64_t w = outer_w;
    std::int64_t h = outer_h;
    if (outer_w * lh > outer_h * lw) {
        w = (outer_h * lw + lh / 2) / lh;  // wider than the logical screen: bars left and right
    } else {
        h = (outer_w * lh + lw / 2) / lw;  // narrower: bars above and below
    }
    return {static_cast<int>((outer_w - w) / 2), static_cast<int>((outer_h - h) / 2),
            static_cast<int>(w), static_cast<int>(h)};
}

void refresh_view() {
    State& s = state();
    if (!s.renderer) return;
    Render& r = render();
    View view;
    if (r.target) {
        // The whole logical screen maps onto the target, whatever the target's shape.
        view.area = {0, 0, r.target->texture->width, r.target->texture->height};
    } else {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(s.renderer, &w, &h);
        view.area = letterbox(w, h);
    }
    view.scale_x = static_cast<float>(view.area.w) / static_cast<float>(s.logical_w);
    view.scale_y = static_cast<float>(view.area.h) / static_cast<float>(s.logical_h);
    view.offset_x = static_cast<float>(view.area.x);
    view.offset_y = static_cast<float>(view.area.y);
    // The new view must be stored before apply_clip, which maps the logical clip again and cuts it
    // to this area.
    r.view = view;
    apply_clip();
}

// On the bars or outside the window the answer is false, and lx and ly keep their old values.
bool window_to_logical(int wx, int wy, int& lx, int& ly) {
    const State& s = state();
    if (!s.headless && !s.window) return false;
    int w = 0;
    int h = 0;
    output_size(w, h);
    SDL_Rect area = letterbox(w, h);
    if (area.w <= 0 || area.h <= 0) return false;
    if (wx < area.x || wy < area.y || wx >= area.x + area.w || wy >= area.y + area.h) {
        return false;
    }
    // Rounding down keeps the result inside the logical screen. With 800 logical pixels over an
    // area of 1440, the last column, 1439, gives 799.
    lx = static_cast<int>(static_cast<std::int64_t>(wx - area.x) * s.logical_w / area.w);
    ly = static_cast<int>(static_cast<std::int64_t>(wy - area.y) * s.logical_h / area.h);
    return true;
}

}  // namespace detail

// What was batched so far is submitted first, so that it is drawn under the old clip. A nested
// rectangle is cut to the one around it and so can only shrink it. Without a renderer the stack is
// still kept, for refresh_view to apply later.
void clip_push(int x, int y, int w, int h) {
    detail::Render& r = detail::render();
    detail::batch_submit();
    SDL_Rect rect{x, y, std::max(0, w), std::max(0, h)};
    r.clips.push_back(r.clips.empty() ? rect : detail::intersection(rect, r.clips.back()));
    if (detail::state().renderer) detail::apply_clip();
}

void clip_pop() {
    detail::Render& r = detail::render();
    if (r.clips.empty()) return;
    detail::batch_submit();
    r.clips.pop_back();
    if (detail::state().renderer) detail::apply_clip();
}

void batch_begin() {
    detail::State& s = detail::state();
    if (!s.renderer || detail::render().target) return;
    detail::batch_submit();
    // This comes before the headless return below, so the view is brought up to date even when
    // nothing is rasterised.
    detail::refresh_view();  // the window may have changed size
    if (s.headless && !s.rasterise_screen) return;
    if (s.headless && detail::batch_clear(s.offscreen->w, s.offscreen->h)) return;
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    // SDL clears the whole target whatever the clip is, so the bars turn black as well.
    SDL_RenderClear(s.renderer);
}

void batch_flush() {
    detail::batch_submit();
}

void batch_end() {
    detail::State& s = detail::state();
    detail::batch_submit();
    if (!s.renderer || detail::render().target) return;
    // The screenshot must come before presenting, as SDL leaves the back buffer's contents
    // undefined afterwards.
    detail::save_pending_screenshot();
    if (s.headless) {
        SDL_RenderFlush(s.renderer);  // the surface now holds the frame
    } else {
        SDL_RenderPresent(s.renderer);
    }
}

}  // namespace engine
