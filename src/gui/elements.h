#pragma once
// The GUI's element classes. Windows are followed in the element list by the controls that
// belong to them; a control's position is relative to its window and it reacts to the mouse
// only while its window is fully opaque.
#include <array>
#include <string>

#include "gui/handlers.h"
#include "resources/colour.h"

namespace gui {

class ielement {
public:
    ielement(std::string name, float x, float y, float w, float h, std::string caption,
             bool visible);
    virtual ~ielement() = default;
    // Runs and draws the element for one frame; nothing at all while it is not visible.
    virtual void process();

    bool is_control = true;
    std::string name;
    int owner = 0;  // index in element_list of the window of a control
    // A control: drawn and active. A window: on screen, that is shown or still fading out.
    bool visible = false;
    float x = 0;  // absolute for a window, relative to the window for a control
    float y = 0;
    float w = 0;
    float h = 0;
    std::string caption;
    Handler on_click;
    std::string image;
    Handler on_frame;       // every processed frame, before drawing (in a window's fade step)
    Handler on_draw;        // after the element's image
    float opacity = 0;      // 0 to 255; a control takes its window's every frame
    bool show = false;      // windows: wanted on screen; the fade does the rest
    bool hovered = false;   // a button: pointer over it last frame; a bar: dragging
    float timer = 0;        // free for handlers
    int fade_in_speed = 0;  // opacity per second; 0 means default_fade_speed
    int fade_out_speed = 0;

protected:
    // The fade of a window, then on_frame.
    void base_step();
    // The window a control belongs to; a window is its own.
    const ielement& window() const;
    bool window_opaque() const { return window().opacity == 255.0f; }
    // Where relative positions start: the window's corner for a control, (0, 0) for a window.
    float origin_x() const { return is_control ? window().x : 0.0f; }
    float origin_y() const { return is_control ? window().y : 0.0f; }
};

class iwindow : public ielement {
public:
    iwindow(std::string name, float x, float y, float w, float h, std::string caption,
            bool visible);
    void process() override;

    int caption_dy = 0;
};

// Text colours' alpha bytes are ignored: text takes its alpha from the opacity. A text_scale
// of 0 means the class's own size.
class ibutton : public ielement {
public:
    using ielement::ielement;
    void process() override;

    resources::TColour colour_top = 0;
    resources::TColour colour_bottom = 0;
    float text_scale = 0;
    bool disabled = false;  // drawn, but neither hovers nor clicks
    int font_index = 0;     // in gui_fonts; 0 becomes gui_font when first drawn

private:
    void draw_label(float left, float top);
    void react_to_pointer(float left, float top);
};

// A centred line of text: (x, y) is the centre of the text.
class itext : public ielement {
public:
    using ielement::ielement;
    void process() override;

    resources::TColour colour_top = 0;
    resources::TColour colour_bottom = 0;
    float text_scale = 0;
};

// Text wrapped into the element's rectangle.
class imemo : public ielement {
public:
    using ielement::ielement;
    void process() override;

    resources::TColour colour_top = 0;
    resources::TColour colour_bottom = 0;
    float text_scale = 0;
};

// A slider dragged with the mouse held inside it.
class ibar : public ielement {
public:
    using ielement::ielement;
    void process() override;

    float value = 0;  // thumb position in pixels from the left end, 0 to w
    std::string thumb_image;

private:
    void follow_drag(float left, float top, float half_thumb);
};

// A tick box with its label; x is the centre of box and label together, and the size
// follows the label and the tick's picture every frame.
class icheck : public ielement {
public:
    using ielement::ielement;
    void process() override;

    std::string tick_image;
    bool checked = false;
    resources::TColour colour_top = 0;
    resources::TColour colour_bottom = 0;
    float text_scale = 0;
};

// Items one under another, 26 pixels apart and centred on x; a click selects one.
class ilist : public ielement {
public:
    static constexpr int capacity = 1025;
    static constexpr float item_spacing = 26.0f;

    using ielement::ielement;
    void process() override;

    std::array<std::string, capacity> items;
    int item_count = 0;
    resources::TColour colour_top = 0;
    resources::TColour colour_bottom = 0;
    float text_scale = 0;
    int selected = 0;  // -1 for none
};

// The name entry line. The engine's text input is the one text buffer of the game: it runs
// from the edit's creation on and collects typing even while the window is closed, and the
// caption follows it only while the window is opaque.
class iedit : public ielement {
public:
    iedit(std::string name, float x, float y, float w, float h, std::string caption, bool visible);
    void process() override;
    // Whether the line keeps this text as typed: ASCII letters and digits, narrow enough for
    // the box in the GUI font.
    bool holds(const std::string& text) const;

    resources::TColour colour_top = 0;
    resources::TColour colour_bottom = 0;
    float blink = 0;  // phase of the text cursor

private:
    void take_typed_text();
};

}  // namespace gui
