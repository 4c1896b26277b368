// The scenes' backdrops and the light flicker, drawn on their own over fixture pictures.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "effects/particle_systems.h"
#include "engine/headless.h"
#include "engine/sound.h"
#include "engine/turned.h"
#include "gui_fixture.h"
#include "harness/headless_game.h"
#include "level/ambience_particles.h"
#include "level/level.h"
#include "level/scene_backdrop.h"
#include "ogg_fixture.h"
#include "render_fixture.h"
#include "resources/images.h"
#include "resources/missing_assets.h"
#include "resources/sounds.h"

namespace {

// Every picture a backdrop draws, in a size that covers its place.
void add_backdrop_pictures() {
    struct Picture {
        const char* name;
        int w, h;
        std::uint32_t argb;
    };
    const Picture pictures[] = {
        {"bg", 1024, 768, 0xFF203040},    {"sky", 700, 200, 0xFF6080C0},
        {"water", 1024, 130, 0xFF204080}, {"wfall", 256, 300, 0xFFC0D0FF},
        {"rock", 300, 300, 0xFF504030},   {"shar", 200, 200, 0xFF706050},
        {"smoke", 128, 32, 0x80808080},   {"palm", 400, 500, 0xFF205020},
        {"window", 100, 100, 0xFFFFE0A0}, {"light", 300, 400, 0xFFFFFFC0},
        {"portal", 200, 200, 0xFF4060FF}, {"hole", 150, 100, 0xFF101010},
        {"pflash", 16, 16, 0xFFFFFFFF},   {"pfire", 16, 16, 0xFFFFA040},
        {"pwater", 8, 8, 0xFF80A0FF},     {"pel", 8, 8, 0xFF80C0FF},
        {"alpha", 4, 4, 0xFFFFFFFF},      {"pspark", 16, 16, 0xFFFFFFFF},
        {"pripple", 32, 10, 0xFFFFFFFF},
    };
    for (const Picture& picture : pictures)
        gui_fixture::add_picture(picture.name, picture.w, picture.h, picture.argb);
    // Elements of no size, there so that their show flags can be looked up by name and switched by
    // the tests.
    for (const char* demo : {"demo_trans", "demo_unlock", "demo_statue"})
        gui_fixture::add_window(demo, 0, 0);
}

// One backdrop to play: the scene, the mode it is in, and whether demo_trans is showing.
struct Shown {
    std::string scene;
    std::string mode;
    bool demo = false;
};

// Bytes the whole process holds from malloc, as glibc counts them, so only differences between two
// readings say anything.
std::size_t heap_in_use() {
    return mallinfo2().uordblks;
}

// Plays all fifteen backdrops one after another in a single run, 120 frames each, and compares the
// heap early and late within each one.
TEST(SceneAmbience, EveryBackdropRunsWithNothingMissingAndNoGrowingHeap) {
    std::vector<Shown> shows;
    for (int n = 1; n <= 12; ++n)
        shows.push_back({"scene" + std::to_string(n), "quest"});
    shows.push_back({"scene1", "ispy", true});
    shows.push_back({"scene4", "trail"});
    shows.push_back({"scene8", "trail"});
    constexpr long frames_each = 120;  // two seconds
    // For each show, the heap at its frame 50 and at its last frame, 119.
    std::vector<std::pair<std::size_t, std::size_t>> heap(shows.size());
    // The software screen's turned copies of particle pictures fill up to their bound as new
    // angles are drawn; what is measured here is the ambience's own allocations.
    engine::detail::turned_copies_on = false;
    render_fixture::Run run;
    run.frames = frames_each * static_cast<long>(shows.size());
    run.load = [] {
        effects::create_particle_systems();
        add_backdrop_pictures();
    };
    run.before_frame = [&](long frame) {
        // Frame 250, for example, is frame 10 of show 2, which is scene3.
        const size_t show = static_cast<size_t>(frame / frames_each);
        const long within = frame % frames_each;
        level::level.scene_name = shows[show].scene;
        level::level.mode = shows[show].mode;
        gui::element_named("demo_trans").show = shows[show].demo;
        // A fixed step makes 120 frames two seconds of game time, however fast the machine runs
        // them.
        core::frame_factor = 1.0 / 60;
        // The baseline waits 50 frames, so that what a scene allocates when it first appears is
        // not taken for growth.
        if (within == 50) heap[show].first = heap_in_use();
        if (within == frames_each - 1) heap[show].second = heap_in_use();
    };
    run.draw = [] {
        level::scene_backdrop();
        level::light_flicker();
    };
    // Stops here on failure, since the heap readings below would still be zeros and pass.
    ASSERT_TRUE(render_fixture::run_headless(run));
    // No sounds are loaded here; every picture is.
    for (const auto& [kind, name] : resources::missing_assets()) {
        if (kind != "sound") ADD_FAILURE() << "missing " << kind << " " << name;
    }
    for (size_t show = 0; show < shows.size(); ++show) {
        // The slack of 4096 bytes covers 69 frames, so a steady loss of 60 bytes a frame, 4140 in
        // all, already fails.
        EXPECT_LE(heap[show].second, heap[show].first + 4096)
            << shows[show].scene << " " << shows[show].mode;
    }
    // Without these, backdrops that never made a particle would pass the heap check with nothing
    // tested.
    EXPECT_GT(level::fire_particles.count, 0);
    EXPECT_GT(level::splash_particles.count, 0);
}

// The study, the cellar, the beacon hall and the laboratory had only their still picture;
// now something small moves in each, cheaply: a few particles at a time, the cellar's rings
// only on its water, and the beacon's glimmer only while the great lamp is cold.
TEST(SceneAmbience, TheQuietScenesMoveWithAFewParticles) {
    // cold_lamp sets up the quest object that stands for the unlit lamp, and moves is the expected
    // outcome.
    struct Quiet {
        const char* scene;
        bool cold_lamp;
        bool moves;
    };
    // scene10 comes twice, with the lamp cold and then not, so that only the lamp differs between
    // the two.
    const Quiet quiet[] = {{"scene6", false, true},
                           {"scene7", false, true},
                           {"scene10", true, true},
                           {"scene10", false, false},
                           {"scene12", false, true}};
    constexpr long frames_each = 180;  // three seconds
    constexpr float cellar_water_top = 470;
    std::vector<int> most(std::size(quiet), 0);
    int ripples = 0;
    bool ripple_above_water = false;
    render_fixture::Run run;
    run.frames = frames_each * static_cast<long>(std::size(quiet));
    run.load = [] {
        effects::create_particle_systems();
        add_backdrop_pictures();
    };
    run.before_frame = [&](long frame) {
        const size_t show = static_cast<size_t>(frame / frames_each);
        // On the first frame of each show the particles of the one before are cleared. Otherwise
        // those of the cold beacon would still be counted at frame 540, where the show that
        // expects none begins.
        if (frame % frames_each == 0) {
            effects::clear_particles(level::flash_particles);
            level::level.scene_name = quiet[show].scene;
            level::level.mode = "quest";
            // The name below is set for every show, but with a count of 0 the object is not among
            // the scene's objects.
            level::level.quest_count = quiet[show].cold_lamp ? 1 : 0;
            level::level.quest_objs[0].name = "q_nolazer";
        }
        core::frame_factor = 1.0 / 60;
        const effects::TParticleSystem& system = level::flash_particles;
        // Keeps the peak over the show, because particles come and go and the last count alone
        // could miss them.
        most[show] = std::max(most[show], static_cast<int>(system.count));
        for (int i = 0; i < system.count; ++i) {
            // Looks at ripples in every scene, not just the cellar. A ripple is counted again on
            // each frame it lives, so the total only tells whether there were any.
            if (system.particles[i].image_name() != "pripple") continue;
            ++ripples;
            if (system.particles[i].y < cellar_water_top) ripple_above_water = true;
        }
    };
    run.draw = [] {
        level::scene_backdrop();
        level::light_flicker();
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    for (size_t show = 0; show < std::size(quiet); ++show) {
        if (quiet[show].moves) {
            EXPECT_GT(most[show], 0) << quiet[show].scene;
            // The upper bound of 40 is what holds the motion to a few particles at a time.
            EXPECT_LE(most[show], 40) << quiet[show].scene;
        } else {
            EXPECT_EQ(most[show], 0) << quiet[show].scene;
        }
    }
    // Makes the next check mean something: with no ripples at all, none could be above the water.
    EXPECT_GT(ripples, 0);
    EXPECT_FALSE(ripple_above_water);
    // The level is global and outlives this test, so the quest object is taken out of it again.
    level::level.quest_count = 0;
}

TEST(SceneAmbience, TheFountainFallsSilentWhileTheDrainedBasinShows) {
    harness::TempDir folder;
    render_fixture::Run run;
    run.frames = 40;
    // A failed ASSERT in here leaves only this lambda, and the run goes on.
    run.load = [&] {
        engine::sound_init();
        ASSERT_TRUE(fixture::write_tone_ogg(folder.path() + "fountain.ogg"));
        resources::sounds.LoadSounds(folder.path());
        resources::sounds.volume = 100;
        effects::create_particle_systems();
        add_backdrop_pictures();
        level::level.scene_name = "scene8";
    };
    // Entry n holds all the stop calls logged before frame n makes its own changes, so subtracting
    // two entries gives the stops between them.
    std::vector<int> stops_by_frame;
    run.before_frame = [&](long frame) {
        int stops = 0;
        for (const auto& call : engine::headless::sound_calls()) {
            if (call.kind == engine::headless::SoundCall::stop) ++stops;
        }
        stops_by_frame.push_back(stops);
        if (frame == 0) {
            level::level.mode = "ispy";
            gui::element_named("demo_statue").show = true;  // the statue's puzzle still shows
            resources::sounds.PlaySound("fountain", true);
        }
        // The count for frame 20 is already stored by now, so entry 20 covers only the time the
        // statue's puzzle was showing.
        if (frame == 20) gui::element_named("demo_statue").show = false;
    };
    run.draw = [] { level::scene_backdrop(); };
    ASSERT_TRUE(render_fixture::run_headless(run));
    EXPECT_EQ(stops_by_frame[20], 0);
    // Entries 21 and 39 are 18 frames apart, so at least one stop a frame gives 18. A single stop
    // when the puzzle closes would not be enough.
    EXPECT_GE(stops_by_frame[39] - stops_by_frame[21], 18);  // every frame it shows
}

}  // namespace
