#include "level_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "core/paths.h"
#include "engine/app.h"
#include "level/level_handlers.h"
#include "player/profile.h"
#include "player/profile_name.h"
#include "png_fixture.h"
#include "resources/loc_tables.h"

namespace level_fixture {

namespace fs = std::filesystem;

const char* const played_scene1 =
    "2\r\ns_cup\r\n100\r\n200\r\nfound\r\ns_coin\r\n300\r\n400\r\nitem\r\n"
    "4\r\nq_key\r\n555\r\n666\r\ninv\r\nq_door\r\n700\r\n300\r\nopen\r\n"
    "q_chest\r\n800\r\n350\r\nstar\r\nq_lamp\r\n50\r\n60\r\nstatic\r\n";

std::string fixture_folder() {
    return std::string(QUILLMOOR_SOURCE_DIR) + "/tests/fixtures/level_data/";
}

LevelFolders::LevelFolders() {
    fs::create_directories(root_.path() + "data");
    fs::copy(fixture_folder() + "levels", data_levels(), fs::copy_options::recursive);
    fs::create_directories(root_.path() + "user/Players/Tester-data");
    core::data_folder = root_.path() + "data/";
    core::user_folder = root_.path() + "user/";
    player::profile_name = "Tester";
    engine::set_log_file(core::user_folder + "log.txt");
    engine::set_logging(true);
}

std::string LevelFolders::save_folder() const {
    return root_.path() + "user/Players/Tester-data/";
}

std::string LevelFolders::log() const {
    return harness::read_file(root_.path() + "user/log.txt");
}

namespace {

// The scenes' pictures, one colour each; the portraits are bigger so a test can find them.
struct FixturePicture {
    const char* path;  // under images/
    int side;
    std::uint32_t argb;
};

const FixturePicture fixture_pictures[] = {
    {"scene1/face", 32, 0xFFE6BEA0},       {"scene1/h_obs_dust", 8, 0xFF808080},
    {"scene1/ho_chest_bg", 8, 0xFF3C2814}, {"scene1/ho_key", 8, 0xFF28DC28},
    {"scene1/q_chest", 8, 0xFF785014},     {"scene1/q_door", 8, 0xFF5A3C1E},
    {"scene1/q_key", 8, 0xFF28C828},       {"scene1/q_lamp", 8, 0xFFFAFA96},
    {"scene1/s_coin", 8, 0xFFDCC828},      {"scene1/s_cup", 8, 0xFFC82828},
    {"scene10/face", 32, 0xFFE6BEA0},      {"scene10/q_frame", 8, 0xFFA0783C},
    {"scene2/face", 32, 0xFFE6BEA0},       {"scene2/q_bell", 8, 0xFFC8C8C8},
};

void write_fixture_pictures(const fs::path& images) {
    for (const FixturePicture& picture : fixture_pictures) {
        const fs::path path = images / (std::string(picture.path) + ".png");
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(fixture::write_png(path.string(), picture.side, picture.side, picture.argb));
    }
}

// The files the fixture puts in place of the build's: written over a link, they would
// overwrite the build's own data.
std::vector<std::string> replaced_by_fixture() {
    // The scenes bring portraits of their own, which the shared one would hide.
    std::vector<std::string> replaced = {"images/face.png"};
    for (const auto& entry : fs::directory_iterator(fixture_folder() + "levels"))
        replaced.push_back("levels/" + entry.path().filename().string());
    for (const FixturePicture& picture : fixture_pictures)
        replaced.push_back("images/" + std::string(picture.path) + ".png");
    return replaced;
}

}  // namespace

void use_fixture_scenes(harness::HeadlessGame& game, const harness::TempDir& program) {
    const std::string folder = harness::mirror_data_folder(program, replaced_by_fixture());
    const fs::path data = fs::path(folder) / "data";
    // The fixture's scenes stand in for the game's own: its links to them go first, since
    // copying over a link would write into the build's data folder.
    fs::remove_all(data / "levels");
    fs::copy(fixture_folder() + "levels", data / "levels", fs::copy_options::recursive);
    write_fixture_pictures(data / "images");
    game.options().program_dir = folder;
}

FixtureGame::FixtureGame() {
    use_fixture_scenes(game_, program_);
    level::register_level_handlers();
}

void FixtureGame::save_file(const std::string& name, const std::string& contents) {
    saved_[name] = contents;
}

std::string FixtureGame::save_folder() const {
    return game_.user_folder() + "Players/Tester-data/";
}

void FixtureGame::run(std::function<bool(long frame)> step) {
    long menu_frames = -1;
    game_.run([&](long frame) {
        if (frame == 0) {
            player::profile_name = "Tester";
            player::reset_profile();
            player::reached_chapter = reached_chapter;
            player::save_profile();
            for (const auto& [name, contents] : saved_) {
                harness::write_file(save_folder() + name, contents);
            }
        }
        if (menu_frames < 0 && core::screen_state == 7) {
            // The options file named no profile, so the menus start without one.
            player::profile_name = "Tester";
            player::reached_chapter = reached_chapter;
            for (const char* scene : {"scene1", "scene2", "scene10"}) {
                resources::loc_strings.Add(std::string(scene) + "_start",
                                           std::string("The start of ") + scene);
            }
            menu_frames = 0;
        }
        return menu_frames < 0 || step(menu_frames++);
    });
}

}  // namespace level_fixture
