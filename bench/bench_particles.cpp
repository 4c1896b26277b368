// One frame of a particle system holding 2048 live particles against one frame of the same
// 2048 sprites drawn straight through the engine, both on the headless software renderer;
// then the same two with only the queueing timed, the rasterisation left out. And whole frames
// of a search's sparkles and of a solved puzzle's burst of light, drawn over an opaque screen,
// against the frame of the opaque screen alone.
//
// Run as "bench_particles --passes=N" it skips the benchmark library and runs N frames of
// each, for counting instructions under callgrind: the inclusive cost of effects::process
// (update, image lookup, and the engine's work for the sprites it hands over in batches:
// the turned copy of each angle and the decision to copy it straight onto the headless
// screen, where these frames leave it undrawn) divided by N x 2048 is the cost of a particle,
// and that of draw_straight, one engine::draw_sprite call a sprite, the cost of drawing the
// same sprites straight. The turned copies of the picture (some 1600 instructions each, 128
// of them) are made before either is counted, as the benchmarks' frames find them made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/random.h"
#include "effects/particles.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "resources/colour.h"
#include "resources/images.h"

namespace {

// Every operator new of the process, to show that no frame after the first allocates.
std::size_t allocations = 0;

}  // namespace

// Kept out of line: GCC 12 mistakes an inlined replacement pair for a new/free mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using effects::TParticleSystem;

constexpr int live_particles = TParticleSystem::max_live;
constexpr int additive = 2;
constexpr float frame_seconds = 1.0f / 60.0f;
// Square white flash images: 32 pixels is a typical particle; 4 leaves the rasteriser little
// to do, so that the bookkeeping shows.
constexpr int image_sides[] = {4, 32};

std::string image_name(int side) {
    return "pflash" + std::to_string(side);
}

const engine::Texture* image_texture(int side) {
    return resources::images_main.Find(image_name(side))->texture;
}

// Spinning additive flashes spread over the screen that never fade, so every frame draws
// all of them.
std::unique_ptr<TParticleSystem> full_system(int side) {
    auto system = std::make_unique<TParticleSystem>();
    const std::string image = image_name(side);
    for (int i = 0; i < live_particles; ++i) {
        effects::emit(*system, image, 0xFFAA8822, core::Random(1024), core::Random(768), 0, 0, 1, 0,
                      additive, core::Random(360), 0, false, false, 0);
    }
    effects::set_frame_time(*system, frame_seconds);
    return system;
}

// The sprites the particle pass hands to the engine, worked out once.
std::vector<engine::Sprite> sprites_of(const TParticleSystem& system, int side) {
    std::vector<engine::Sprite> sprites;
    for (int i = 0; i < system.count; ++i) {
        const effects::TParticle& p = system.particles[i];
        engine::Sprite sprite;
        sprite.w = static_cast<float>(side) * p.scale;
        sprite.h = static_cast<float>(side) * p.scale;
        sprite.x = p.x - sprite.w / 2;
        sprite.y = p.y - sprite.h / 2;
        sprite.angle = -p.angle;  // the engine turns the other way round
        sprite.colour = resources::WithAlpha(p.colour, 255);
        sprites.push_back(sprite);
    }
    return sprites;
}

void particle_frame(TParticleSystem& system) {
    engine::batch_begin();
    effects::process(system);
    engine::batch_end();
}

[[gnu::noinline]] void draw_straight(const engine::Texture* texture,
                                     const std::vector<engine::Sprite>& sprites) {
    engine::set_blend_mode(engine::BlendMode::add);
    for (const engine::Sprite& sprite : sprites) {
        engine::draw_sprite(texture, sprite);
    }
}

void sprite_frame(const engine::Texture* texture, const std::vector<engine::Sprite>& sprites) {
    engine::batch_begin();
    draw_straight(texture, sprites);
    engine::batch_end();
}

void report_allocations(benchmark::State& state, std::size_t before_loop) {
    const auto allocated = static_cast<double>(allocations - before_loop);
    state.counters["allocations"] = allocated;
    if (allocated != 0) state.SkipWithError("a frame after the first allocated");
}

void BM_ParticleProcess(benchmark::State& state) {
    auto system = full_system(static_cast<int>(state.range(0)));
    particle_frame(*system);  // the first frame may size the batch
    const std::size_t before = allocations;
    for (auto _ : state) {
        particle_frame(*system);
    }
    report_allocations(state, before);
    state.SetItemsProcessed(state.iterations() * live_particles);
}
BENCHMARK(BM_ParticleProcess)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_SpritesStraight(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const engine::Texture* texture = image_texture(side);
    const std::vector<engine::Sprite> sprites = sprites_of(*full_system(side), side);
    sprite_frame(texture, sprites);
    const std::size_t before = allocations;
    for (auto _ : state) {
        sprite_frame(texture, sprites);
    }
    report_allocations(state, before);
    state.SetItemsProcessed(state.iterations() * live_particles);
}
BENCHMARK(BM_SpritesStraight)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

// Times the queueing of a frame alone: the clear before it and the rasterisation after it
// run with the clock stopped, so that the bookkeeping and the vertex building, a few percent
// of a whole frame, show on their own.
template <typename Queue>
void time_queueing(benchmark::State& state, const Queue& queue) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::batch_begin();
        state.ResumeTiming();
        queue();
        state.PauseTiming();
        engine::batch_end();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * live_particles);
}

void BM_ParticleQueueing(benchmark::State& state) {
    auto system = full_system(image_sides[0]);
    particle_frame(*system);
    time_queueing(state, [&] { effects::process(*system); });
}
BENCHMARK(BM_ParticleQueueing)->Unit(benchmark::kMicrosecond);

void BM_SpritesQueueing(benchmark::State& state) {
    const int side = image_sides[0];
    const engine::Texture* texture = image_texture(side);
    const std::vector<engine::Sprite> sprites = sprites_of(*full_system(side), side);
    sprite_frame(texture, sprites);
    time_queueing(state, [&] { draw_straight(texture, sprites); });
}
BENCHMARK(BM_SpritesQueueing)->Unit(benchmark::kMicrosecond);

// A search's name sparkles or a puzzle's glows: soft round glows (64 x 64, clear at their rim)
// spinning, scaled 0 to 0.9 and fading at every age at once, over an opaque screen, the whole
// frame timed. Blended at a quarter alpha, as the names' sparkles, or added, as a find's flash.
constexpr int glow_side = 64;
constexpr const char* glow_name = "pglow";
constexpr int live_sparkles = 550;

void add_glow_picture() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < glow_side; ++y) {
        for (int x = 0; x < glow_side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - glow_side / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - glow_side / 2.0f;
            const float out = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / (glow_side / 2.0f));
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(255 * out * out)});
        }
    }
    resources::images_main.AddImage(
        {glow_name, engine::texture_from_pixels(glow_side, glow_side, rgba.data())});
}

std::unique_ptr<TParticleSystem> sparkle_system(int blend) {
    auto system = std::make_unique<TParticleSystem>();
    for (int i = 0; i < live_sparkles; ++i) {
        const resources::TColour colour =
            blend == additive
                ? 0xFF774411
                : resources::MakeARGB(0x40, 128 + core::Random(128), core::Random(128), 0);
        effects::emit(*system, glow_name, colour, 100 + core::Random(824), 100 + core::Random(568),
                      0, 0, static_cast<float>(core::Random(10)) / 10, 0, blend, core::Random(360),
                      0, false, false, 0);
        system->particles[i].life = static_cast<float>(core::Random(256));
    }
    effects::set_frame_time(*system, frame_seconds);
    return system;
}

// Whole frames of the system over an opaque screen, after a spin of a few seconds, so that the
// frames timed draw the angles' turned copies already made.
void time_frames_over_screen(benchmark::State& state, TParticleSystem& system) {
    const auto frame = [&] {
        engine::batch_begin();
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::fill_rect(0, 0, 1024, 768, 0x305070, 255);
        effects::process(system);
        engine::batch_end();
    };
    for (int i = 0; i < 400; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.SetItemsProcessed(state.iterations() * system.count);
}

void BM_OpaqueScreenAlone(benchmark::State& state) {
    TParticleSystem none;
    time_frames_over_screen(state, none);
}
BENCHMARK(BM_OpaqueScreenAlone)->Unit(benchmark::kMicrosecond);

void BM_Sparkles(benchmark::State& state) {
    time_frames_over_screen(state, *sparkle_system(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Sparkles)->Arg(1)->Arg(additive)->Unit(benchmark::kMicrosecond);

// A solved puzzle's burst: faint squares of light eight times enlarged and spinning, 16 tiles'
// worth over one board, added.
constexpr const char* square_name = "psquare";
constexpr int live_squares = 320;

void add_square_picture() {
    constexpr int side = 32;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int edge = std::min({x, y, side - 1 - x, side - 1 - y});
            rgba.insert(rgba.end(), {255, 255, 255,
                                     static_cast<std::uint8_t>(std::clamp(edge * 2 - 4, 0, 12))});
        }
    }
    resources::images_main.AddImage(
        {square_name, engine::texture_from_pixels(side, side, rgba.data())});
}

void BM_Bursts(benchmark::State& state) {
    auto system = std::make_unique<TParticleSystem>();
    for (int i = 0; i < live_squares; ++i) {
        const int tile = i % 16;
        effects::emit(*system, square_name, 0xFF5588FF, 320 + tile % 4 * 128 + core::Random(20),
                      192 + tile / 4 * 128 + core::Random(20), 0, 0, 8, 0, additive,
                      core::Random(360), 0, false, false, 0);
        system->particles[i].life = static_cast<float>(core::Random(256));
    }
    effects::set_frame_time(*system, frame_seconds);
    time_frames_over_screen(state, *system);
}
BENCHMARK(BM_Bursts)->Unit(benchmark::kMicrosecond);

int passes = 0;  // from --passes=N: frames for the instruction count, 0 for the benchmarks

// With the small image, and with the frames left undrawn: on the headless screen some sprites
// are drawn as they are queued, and only the queueing is counted. A first frame, counted in
// neither, makes the picture's turned copies, so that both sets of frames are frames like the
// last whatever their number.
void run_passes() {
    engine::headless::set_rasterising(false);
    const int side = image_sides[0];
    auto system = full_system(side);
    const std::vector<engine::Sprite> sprites = sprites_of(*system, side);
    engine::batch_begin();
    engine::set_blend_mode(engine::BlendMode::add);
    engine::draw_sprites(image_texture(side), sprites.data(), static_cast<int>(sprites.size()));
    engine::batch_end();
    for (int i = 0; i < passes; ++i) {
        particle_frame(*system);
    }
    for (int i = 0; i < passes; ++i) {
        sprite_frame(image_texture(side), sprites);
    }
}

void run_in_engine() {
    for (int side : image_sides) {
        resources::images_main.AddImage(
            {image_name(side), engine::texture_blank(side, side, 0xFFFFFFFF)});
    }
    add_glow_picture();
    add_square_picture();
    if (passes > 0) {
        run_passes();
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* passes_flag = "--passes=";
    if (argc > 1 && std::strncmp(argv[1], passes_flag, std::strlen(passes_flag)) == 0) {
        passes = std::atoi(argv[1] + std::strlen(passes_flag));
    } else {
        benchmark::Initialize(&argc, argv);
    }
    engine::headless::Options options;
    options.on_frame = [](long) { return false; };
    engine::headless::enable(options);
    engine::register_callback(engine::EVENT_LOAD, run_in_engine);
    return engine::start() ? 0 : 1;
}
