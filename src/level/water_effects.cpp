// Water and waterfall, drawn as one-pixel strips of their pictures, and the cellar's drips.
#include <cmath>
#include <iterator>

#include "core/frame_state.h"
#include "core/random.h"
#include "engine/draw2d.h"
#include "level/ambience_particles.h"
#include "level/ambience_parts.h"
#include "level/paced.h"
#include "resources/draw_image.h"
#include "resources/images.h"

namespace level {

namespace {

constexpr int water_rows = 128;
constexpr int fall_rows = 300;
constexpr float fall_speed = 80;  // rows a second
float water_phase = 0;
float fall_pos = 0;
float fall_phase = 0;
double splash_last = 0;

// Where the cellar drips: under the lowest shelf and the ledge's lip, each over the water.
struct DripSpot {
    float x, top, water;
};
constexpr DripSpot drip_spots[] = {
    {468, 436, 478}, {604, 436, 481}, {716, 436, 479}, {858, 472, 492}, {950, 472, 489}};
constexpr float drip_speed = 260;  // pixels a second, steady over so short a fall
double drip_last = 0;
double drip_pause = 800;
// The clock at which the falling drop meets the water; 0 while none falls.
double landing_ms = 0;
DripSpot falling{};

float random_f(int n) {
    return static_cast<float>(core::Random(n));
}

// Draws one row of the picture, stretched to width w; the sprite only points at source, which must
// live until draw_sprite returns.
void draw_row(const engine::Texture* texture, const engine::SourceRect& source, float x, float y,
              float w, int alpha) {
    engine::Sprite sprite;
    sprite.x = x;
    sprite.y = y;
    sprite.w = w;
    sprite.h = 1;
    sprite.colour = static_cast<std::uint32_t>(alpha) << 24 | 0xFFFFFF;
    sprite.source = &source;
    engine::draw_sprite(texture, sprite);
}

void splash(float x0, float y0) {
    if (burst_due(splash_last, 20)) {
        // Each burst adds two specks of the same picture, one tinted and additive, one white and
        // normal, each with its own random place and speed.
        for (const auto& [colour, kind] : {std::pair{0xAA445577u, resources::blend_additive},
                                           std::pair{0xFFFFFFFFu, resources::blend_normal}}) {
            effects::emit(splash_particles, "pwater", colour, x0 + random_f(80) - 5,
                          y0 + fall_rows + random_f(10) - 5, random_f(20) - 10, random_f(20) - 10,
                          random_f(10) / 10 + 0.2f, 192 - random_f(64), kind, 0, 0, false, false,
                          0);
        }
    }
    // Runs even when no burst was due, so specks already in the air keep moving.
    effects::set_frame_time(splash_particles, static_cast<float>(core::frame_factor));
    effects::process(splash_particles);
}

void ripple(const DripSpot& spot) {
    effects::emit(flash_particles, "pripple", 0xFF5A7888, spot.x, spot.water, 0, 0, 0.35f, 150,
                  resources::blend_additive, 0, 0.9f, true, false, 0);
}

}  // namespace

// Lets one drop fall at a time and times its ripple by the clock instead of following the
// particle. The shortest pause, 650 ms, is longer than the longest fall, 45 / 260 s or 173 ms, so
// a drop has normally landed before falling and landing_ms are overwritten.
void cellar_drips() {
    if (burst_due(drip_last, drip_pause)) {
        drip_pause = 650 + random_f(500);
        falling = drip_spots[core::Random(static_cast<int>(std::size(drip_spots)))];
        // From 436 to 478 is 42 pixels, and 42 / 260 = 0.16 s; the fade of 255 / seconds is
        // matched to that time, so the drop is gone as it lands.
        const float seconds = (falling.water - falling.top) / drip_speed;
        effects::emit(flash_particles, "pel", 0xFF90A8B8, falling.x, falling.top, 0, drip_speed,
                      0.2f, 255 / seconds, resources::blend_additive, 0, 0, true, false, 0);
        landing_ms = engine::time_ms() + 1000 * seconds;
    }
    if (landing_ms != 0 && engine::time_ms() >= landing_ms) {
        // Back to 0, so a drop makes one ripple.
        landing_ms = 0;
        ripple(falling);
    }
    effects::set_frame_time(flash_particles, static_cast<float>(core::frame_factor));
    effects::process(flash_particles);
}

void draw_water(float x0, float y0) {
    water_phase += static_cast<float>(core::frame_factor);
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::set_colour_mode(engine::ColourMode::mix);
    const engine::Texture* texture = resources::ImageTexture(resources::images_main, "water");
    if (!texture) return;
    for (int i = 1; i <= water_rows; ++i) {
        const auto row = static_cast<float>(i);
        const engine::SourceRect source{1, row, 1023, 1};
        draw_row(texture, source, x0 + 4 * std::sin(row / 2 + 2 * water_phase), y0 + row, 1024,
                 255);
    }
}

// Scrolls the picture down by lowering the source row that each screen row shows, and sways the
// rows sideways by up to 2 pixels.
void draw_waterfall(float x0, float y0) {
    const auto frame = static_cast<float>(core::frame_factor);
    fall_pos -= fall_speed * frame;
    fall_phase -= 100 * frame;
    // Also catches the first frame, where fall_pos starts at 0; a full pass of 300 rows takes 3.75
    // seconds.
    if (fall_pos <= 0) fall_pos = fall_rows;
    const engine::Texture* texture = resources::ImageTexture(resources::images_main, "wfall");
    if (texture) {
        engine::set_blend_mode(engine::BlendMode::add);
        engine::set_colour_mode(engine::ColourMode::mix);
        for (int i = 1; i <= fall_rows; ++i) {
            // The picture repeats every 300 rows, so the wrap shows no seam.
            const long row = std::lround(static_cast<float>(i) + fall_pos) % fall_rows;
            // Screen row 10 with fall_pos at 295 shows source row 305 % 300 = 5.
            const engine::SourceRect source{0, static_cast<float>(row), 256, 1};
            draw_row(texture, source,
                     x0 + 2 * std::sin(static_cast<float>(i) / 100 + fall_phase / 40),
                     y0 + static_cast<float>(i), 300, 0x55);
        }
        // Undoes the additive mode, which would otherwise carry over to later drawing.
        engine::set_blend_mode(engine::BlendMode::normal);
    }
    splash(x0, y0);
}

}  // namespace level
