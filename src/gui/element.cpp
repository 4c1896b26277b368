/*
 * Fades windows in and out and draws them, while controls share the same frame step without the
 * fade. Each frame a window's opacity moves toward 255 or 0 as show asks, then on_frame runs, and
 * the image, caption and on_draw follow with the new opacity. An element takes its owner from
 * current_window at creation, so a window has to be made current before its controls are built.
 */
#include <algorithm>

#include "gui/element_list.h"
#include "gui/gui_drawing.h"
#include "resources/draw_image.h"

namespace gui {

namespace {

constexpr resources::TColourPair window_caption_colours{white, 0xFFF1C86A};
// The caption's centre lies this far below the window's top edge, plus caption_dy.
constexpr float caption_offset = 32.0f;

int speed_or_default(int speed) {
    return speed > 0 ? speed : default_fade_speed;
}

}  // namespace

ielement::ielement(std::string name, float x, float y, float w, float h, std::string caption,
                   bool visible)
    : name(std::move(name)),
      owner(current_window),
      visible(visible),
      x(x),
      y(y),
      w(w),
      h(h),
      caption(std::move(caption)) {}

void ielement::process() {
    if (visible) base_step();
}

void ielement::base_step() {
    if (!is_control) {
        if (show) {
            opacity += static_cast<float>(speed_or_default(fade_in_speed)) * gui_frame_factor;
            visible = true;
            // The clamp ends the fade at exactly 255, the value window_opaque compares with. At
            // speed 256 and a frame factor of 0.1 each frame adds 25.6, so the tenth frame would
            // reach 256 and stops at 255.
            opacity = std::min(opacity, 255.0f);
        } else {
            opacity -= static_cast<float>(speed_or_default(fade_out_speed)) * gui_frame_factor;
            if (opacity <= 0) {
                opacity = 0;
                // The frame that reaches 0 still runs on_frame and on_draw; from the next one on,
                // process returns at once until show is set again.
                visible = false;
            }
        }
    }
    if (on_frame) on_frame();
}

const ielement& ielement::window() const {
    if (!is_control) return *this;
    return *element_list[static_cast<size_t>(owner)];
}

iwindow::iwindow(std::string name, float x, float y, float w, float h, std::string caption,
                 bool visible)
    : ielement(std::move(name), x, y, w, h, std::move(caption), visible) {
    is_control = false;
}

void iwindow::process() {
    if (!visible) return;
    base_step();
    if (!image.empty()) {
        resources::DrawImageRect(image, white_at(opacity), blend_normal, x, y, x + w, y + h);
    }
    resources::TAsphyreFont* font = the_gui_font();
    {
        FontScale scale(font, 1.0f);
        resources::DrawTextCentred(font,
                                   {x + w / 2, y + caption_offset + static_cast<float>(caption_dy)},
                                   caption, window_caption_colours, text_alpha(opacity));
    }
    if (on_draw) on_draw();
}

}  // namespace gui
