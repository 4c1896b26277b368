// A frame of a scene's backdrop on the headless backend's software renderer: the shore with
// its 128 rows of water, 300 rows of waterfall, smoke, palms and fire, and the portal hall
// with its pulsing lights, fires and turning portal, against the background picture alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "level/level.h"
#include "level/scene_backdrop.h"
#include "resources/images.h"

namespace {

void add_picture(const std::string& name, int w, int h, std::uint32_t argb) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                     static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
    }
    resources::images_main.AddImage({name, engine::texture_from_pixels(w, h, rgba.data())});
}

void add_pictures() {
    add_picture("bg", 1024, 768, 0xFF203040);
    add_picture("sky", 700, 200, 0xFF6080C0);
    add_picture("water", 1024, 130, 0xFF204080);
    add_picture("wfall", 256, 300, 0xFFC0D0FF);
    add_picture("rock", 300, 300, 0xFF504030);
    add_picture("shar", 200, 200, 0xFF706050);
    add_picture("smoke", 128, 32, 0x80808080);
    add_picture("palm", 400, 500, 0xFF205020);
    add_picture("light", 300, 400, 0xFFFFFFC0);
    add_picture("portal", 200, 200, 0xFF4060FF);
    add_picture("pflash", 16, 16, 0xFFFFFFFF);
    add_picture("pfire", 16, 16, 0xFFFFA040);
    add_picture("pwater", 8, 8, 0xFF80A0FF);
}

// Frames of game time pass with the engine clock, so the bursts come at their pace.
void draw_frames(benchmark::State& state, const char* scene, const char* mode) {
    level::level.scene_name = scene;
    level::level.mode = mode;
    core::frame_factor = 1.0 / 60;
    for (auto _ : state) {
        engine::headless::advance_clock(1000.0 / 60);
        engine::batch_begin();
        level::scene_backdrop();
        engine::batch_end();
    }
}

void BM_BackgroundOnly(benchmark::State& state) {
    draw_frames(state, "scene3", "quest");
}
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond);

void BM_Shore(benchmark::State& state) {
    draw_frames(state, "scene1", "quest");
}
BENCHMARK(BM_Shore)->Unit(benchmark::kMillisecond);

void BM_PortalHall(benchmark::State& state) {
    draw_frames(state, "scene4", "trail");
}
BENCHMARK(BM_PortalHall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::headless::Options options;
    options.on_frame = [](long) { return false; };
    engine::headless::enable(options);
    engine::register_callback(engine::EVENT_LOAD, [] {
        effects::create_particle_systems();
        add_pictures();
        benchmark::RunSpecifiedBenchmarks();
    });
    return engine::start() ? 0 : 1;
}
