// The particle pool: emission, the per-pass update, what gets drawn and the removal of the
// dead. Passes that draw run on the headless screen, one frame per pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/particle_systems.h"
#include "effects/particles.h"
#include "engine/app.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "harness/headless_game.h"
#include "resources/images.h"

using effects::TParticleSystem;

namespace {

// A power of two, so that life, fall and position move in exact steps.
constexpr float pass_time = 1.0f / 64.0f;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr int normal = 1;

// Emits a 16 x 16 white square with these motion values and no spin.
void emit_square(TParticleSystem& system, float x, float y, float fade, bool shrink = false,
                 float gravity = 0) {
    effects::emit(system, "psquare", white, x, y, 0, 0, 1, fade, normal, 0, 0, true, shrink,
                  gravity);
}

int red_at(int x, int y) {
    return static_cast<int>(engine::headless::pixel(x, y) >> 16 & 0xFF);
}

TParticleSystem* drawn_system = nullptr;

void add_square_images() {
    resources::images_main.AddImage({"psquare", engine::texture_blank(16, 16, white)});
    resources::images_main.AddImage({"pblue", engine::texture_blank(16, 16, 0xFF0000FF)});
}

void draw_one_pass() {
    engine::batch_begin();
    effects::process(*drawn_system);
    engine::batch_end();
}

// Runs `passes` passes of the system on a black headless screen; after_pass(n) sees the pool
// and the screen as pass n (from 1) left them.
void run_passes(TParticleSystem& system, int passes,
                const std::function<void(int pass)>& after_pass) {
    harness::TempDir app_data;
    engine::headless::Options options;
    options.app_data_dir = app_data.path();
    options.on_frame = [&](long frame) {
        if (frame > 0) after_pass(static_cast<int>(frame));
        return frame < passes;
    };
    engine::headless::enable(options);
    drawn_system = &system;
    effects::set_frame_time(system, pass_time);
    engine::register_callback(engine::EVENT_LOAD, add_square_images);
    engine::register_callback(engine::EVENT_DRAW, draw_one_pass);
    ASSERT_TRUE(engine::start()) << engine::last_error();
}

std::unique_ptr<TParticleSystem> new_system() {
    return std::make_unique<TParticleSystem>();
}

}  // namespace

TEST(ParticleEmit, StoresItsArgumentsAndCutsTheNameTo16) {
    auto system = new_system();
    effects::emit(*system, "pflash_with_a_long_name", 0x80112233, 10, 20, 30, 40, 1.5f, 128, 2, 45,
                  0.25f, true, false, 9);
    ASSERT_EQ(system->count, 1);
    const effects::TParticle& p = system->particles[0];
    EXPECT_EQ(p.image_name(), "pflash_with_a_lo");
    EXPECT_EQ(p.colour, 0x80112233u);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(p.vx, 30);
    EXPECT_EQ(p.vy, 40);
    EXPECT_EQ(p.scale, 1.5f);
    EXPECT_EQ(p.fade, 128);
    EXPECT_EQ(p.blend, 2);
    EXPECT_EQ(p.angle, 45);
    EXPECT_EQ(p.growth, 0.25f);
    EXPECT_TRUE(p.no_spin);
    EXPECT_FALSE(p.shrink);
    EXPECT_EQ(p.gravity, 9);
    EXPECT_EQ(p.life, 255);
    EXPECT_EQ(p.fall, 0);
    EXPECT_FALSE(p.dead);
}

TEST(ParticleEmit, AFullPoolIgnoresTheNextEmit) {
    auto system = new_system();
    for (int i = 0; i < TParticleSystem::max_live; ++i)
        emit_square(*system, float(i), 0, 1);
    emit_square(*system, -1, -1, 1);
    EXPECT_EQ(system->count, TParticleSystem::max_live);
    EXPECT_EQ(system->particles[TParticleSystem::max_live - 1].x, TParticleSystem::max_live - 1);
    EXPECT_EQ(system->particles[TParticleSystem::max_live].image_length, 0);
    EXPECT_EQ(system->particles[TParticleSystem::max_live].x, 0);
}

TEST(ParticleEmit, SpinIsPlusOrMinusOneAtRandom) {
    auto system = new_system();
    int plus = 0, minus = 0;
    for (int i = 0; i < 200; ++i) {
        effects::emit(*system, "psquare", white, 0, 0, 0, 0, 1, 0, normal, 0, 0, false, false, 0);
        const int spin = system->particles[i].spin;
        ASSERT_TRUE(spin == 1 || spin == -1) << spin;
        (spin == 1 ? plus : minus) += 1;
    }
    // Either sign turning up fewer than 60 times in 200 has a chance far below 1e-8.
    EXPECT_GT(plus, 60);
    EXPECT_GT(minus, 60);
}

TEST(ParticleProcess, OnePassMovesGrowsAndSpins) {
    auto system = new_system();
    effects::emit(*system, "psquare", white, 100, 200, 64, -128, 1, 0, normal, 10, 32, false, false,
                  0);
    effects::emit(*system, "psquare", white, 0, 0, 0, 0, 1, 0, normal, 10, 0, true, false, 0);
    const int spin = system->particles[0].spin;
    run_passes(*system, 1, [](int) {});
    const effects::TParticle& moving = system->particles[0];
    EXPECT_EQ(moving.x, 101);
    EXPECT_EQ(moving.y, 198);
    EXPECT_EQ(moving.scale, 1.5f);
    EXPECT_EQ(moving.angle, 10 + spin * 100 * pass_time);
    EXPECT_EQ(system->particles[1].angle, 10) << "no_spin keeps the angle";
}

TEST(ParticleProcess, GravityFallsOneMoreStepEveryPass) {
    auto system = new_system();
    emit_square(*system, 300, 100, 0, false, 64);  // g x t = 1 pixel
    std::vector<float> ys{100};
    run_passes(*system, 4, [&](int) { ys.push_back(system->particles[0].y); });
    const std::vector<float> expected{100, 101, 103, 106, 110};
    EXPECT_EQ(ys, expected);
}

TEST(ParticleProcess, Fade255IsDrawnForOneSecondAndGoesInThePassItDies) {
    auto system = new_system();
    emit_square(*system, 100, 100, 255);
    std::vector<int> brightness{255}, counts{1};
    float life_at_removal = 0;
    run_passes(*system, 65, [&](int pass) {
        brightness.push_back(red_at(100, 100));
        counts.push_back(system->count);
        if (pass == 65) life_at_removal = system->particles[0].life;
    });
    // life after pass n is 255 - 255 n / 64: alpha 251 after the first pass, 128 (127.5
    // rounded) halfway, 0 at one second; the pass after that takes life below 0.
    const struct { int pass, alpha; } cases[] = {{1, 251}, {16, 191}, {32, 128}, {63, 4}, {64, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(brightness[c.pass], c.alpha) << "pass " << c.pass;
    }
    for (int pass = 1; pass <= 64; ++pass) {
        EXPECT_LE(brightness[pass], brightness[pass - 1]) << "pass " << pass;
        EXPECT_EQ(counts[pass], 1) << "pass " << pass;
    }
    EXPECT_EQ(counts[65], 0);
    EXPECT_EQ(brightness[65], 0);
    EXPECT_LT(life_at_removal, 0);
}

TEST(ParticleProcess, TheFadingAlphaIsLifeRoundedHalfToEven) {
    // life after one pass is 255 - fade / 64; each particle in a column of its own.
    const struct {
        float fade;
        int alpha;
    } cases[] = {{16, 255}, {32, 254}, {8160, 128}, {8224, 126}, {8256, 126}};
    auto system = new_system();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        emit_square(*system, 100 + 40 * float(i), 500, cases[i].fade);
    }
    std::vector<int> seen;
    run_passes(*system, 1, [&](int) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            seen.push_back(red_at(100 + 40 * int(i), 500));
        }
    });
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(seen[i], cases[i].alpha) << "fade " << cases[i].fade;
    }
}

TEST(ParticleProcess, EachParticleDrawsItsOwnImage) {
    const char* images[] = {"psquare", "psquare", "pblue", "psquare", "pmissing", "pblue"};
    const std::uint32_t expected[] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF,
                                      0xFFFFFFFF, 0xFF000000, 0xFF0000FF};
    auto system = new_system();
    for (std::size_t i = 0; i < std::size(images); ++i) {
        effects::emit(*system, images[i], white, 100 + 40 * float(i), 600, 0, 0, 1, 0, normal, 0, 0,
                      true, false, 0);
    }
    std::vector<std::uint32_t> seen;
    run_passes(*system, 1, [&](int) {
        for (std::size_t i = 0; i < std::size(images); ++i) {
            seen.push_back(engine::headless::pixel(100 + 40 * int(i), 600));
        }
    });
    EXPECT_EQ(seen, std::vector<std::uint32_t>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(system->count, int(std::size(images))) << "a missing image is no reason to die";
}

TEST(ParticleProcess, ShrinkKeepsFullAlphaAndHalvesTheSizeAtHalfLife) {
    auto system = new_system();
    emit_square(*system, 200, 200, 255, true);  // covers x 192 to 207 at full size
    struct Seen {
        int centre, near_edge, inner;
    };
    std::vector<Seen> seen(1);
    run_passes(*system, 32, [&](int) {
        seen.push_back({red_at(200, 200), red_at(193, 200), red_at(197, 200)});
    });
    // After the first pass the square is 16 x 251 / 255 wide; at life 127.5 it is 8 wide,
    // x 196 to 203, and still opaque.
    EXPECT_GE(seen[1].centre, 254);
    EXPECT_GE(seen[1].near_edge, 254);
    EXPECT_GE(seen[32].centre, 254);
    EXPECT_GE(seen[32].inner, 254);
    EXPECT_EQ(seen[32].near_edge, 0);
}

// Particles that die in the first pass ('d') among ones that live on ('l'): a removal passes
// over the slot's next occupant, so a run of dead neighbours thins out over several passes.
struct DeadRunCase {
    const char* pattern;
    std::vector<std::string> after_passes;  // the pattern left after pass 1, 2, ...
};

class ParticleRemoval : public testing::TestWithParam<DeadRunCase> {};

TEST_P(ParticleRemoval, DeadNeighboursGoOnePassApartAndAreNotDrawn) {
    const DeadRunCase& c = GetParam();
    auto system = new_system();
    const std::string pattern = c.pattern;
    // Each particle stands in its own column, 40 pixels apart, so its pixel shows whether it
    // was drawn; the tag in x identifies it after the pool has shifted.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        emit_square(*system, 100 + 40 * float(i), 300, pattern[i] == 'd' ? 1e6f : 0);
    }
    std::vector<std::string> left;
    run_passes(*system, int(c.after_passes.size()), [&](int) {
        std::string now;
        for (int i = 0; i < system->count; ++i) {
            const int column = int(std::lround((system->particles[i].x - 100) / 40));
            now += pattern[column];
        }
        left.push_back(now);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            EXPECT_EQ(red_at(100 + 40 * int(i), 300), pattern[i] == 'd' ? 0 : 255)
                << "column " << i << " after pass " << left.size();
        }
    });
    EXPECT_EQ(left, c.after_passes);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ParticleRemoval,
    testing::Values(DeadRunCase{"ldl", {"ll"}}, DeadRunCase{"lddl", {"ldl", "ll"}},
                    DeadRunCase{"dd", {"d", ""}}, DeadRunCase{"ddd", {"d", ""}},
                    DeadRunCase{"dddd", {"dd", "d", ""}}, DeadRunCase{"dldd", {"ld", "l"}}));

TEST(ParticleSystems, TwentyOneAreCreatedEmptyAndKept) {
    effects::create_particle_systems();
    std::vector<TParticleSystem*> first(effects::particle_systems.begin(),
                                        effects::particle_systems.end());
    for (TParticleSystem* system : first) {
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->count, 0);
    }
    effects::create_particle_systems();
    EXPECT_EQ(std::vector<TParticleSystem*>(effects::particle_systems.begin(),
                                            effects::particle_systems.end()),
              first);
}
