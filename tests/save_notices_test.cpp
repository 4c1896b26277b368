// What the player is told about the saved game, in the message band: a chapter whose saved
// progress cannot be read starts anew with a notice, and each kind of save that fails is
// told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "frontend/options_window.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "harness/headless_game.h"
#include "level/level.h"
#include "level/level_start.h"
#include "level_fixture.h"

using level_fixture::FixtureGame;

namespace {

namespace fs = std::filesystem;

// Every text the band began to show, in order.
class BandWatch {
public:
    void look() {
        const bool up = gui::element_named("wnd_mes2").show;
        if (up && !was_up_) shown.push_back(gui::element_named("text_mes2").caption);
        was_up_ = up;
    }
    std::vector<std::string> shown;

private:
    bool was_up_ = false;
};

// A notice is up for six seconds and fades out in two: long enough to see one come back, or
// three one after another.
constexpr long one_notice_frames = 10 * 60;
constexpr long three_notices_frames = 20 * 60;

size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct DamagedSave {
    const char* name;
    const char* file;
    std::string contents;
};

void PrintTo(const DamagedSave& c, std::ostream* out) {
    *out << c.name;
}

class DamagedSaveStartsAnew : public testing::TestWithParam<DamagedSave> {};

TEST_P(DamagedSaveStartsAnew, WithALogLineAndOneNotice) {
    const DamagedSave& c = GetParam();
    FixtureGame game;
    game.save_file("scene1.cfg", level_fixture::played_scene1);
    game.save_file("scene1_st.cfg", "quest\r\n");
    game.save_file("scene1_qid.cfg", "1\r\n2\r\n3\r\n4\r\n");
    game.save_file(c.file, c.contents);
    BandWatch band;
    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(1);
        if (frame == 2) EXPECT_EQ(level::level.quest_objs[0].x, 500) << "the data folder's";
        band.look();
        return frame < one_notice_frames;
    });
    EXPECT_EQ(band.shown, std::vector<std::string>{"unreadable_save"});
    const std::string log = harness::read_file(game.save_folder() + "../../log.txt");
    EXPECT_NE(
        log.find("The saved progress of scene1 could not be read: " + game.save_folder() + c.file),
        std::string::npos)
        << log;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveStartsAnew,
    testing::Values(DamagedSave{"GarbageLevelFile", "scene1.cfg",
                                std::string("\x89\x01\xff garbage", 12)},
                    DamagedSave{"TruncatedLevelFile", "scene1.cfg",
                                std::string(level_fixture::played_scene1).substr(0, 60)},
                    DamagedSave{"GarbageStatusFile", "scene1_st.cfg", "\xfe\xff\r\n"},
                    DamagedSave{"TruncatedQuestValues", "scene1_qid.cfg", "1\r\n2\r\n"}),
    [](const testing::TestParamInfo<DamagedSave>& info) { return info.param.name; });

// The scene's files, the profile and the options, each made unwritable by something that
// is not a file standing in its place, which stops even a writer who may write anywhere.
TEST(SaveFailures, EachKindIsToldOnceInTheBand) {
    FixtureGame game;
    const std::string folder = game.save_folder();
    const std::string players = folder.substr(0, folder.rfind("Tester-data/"));
    BandWatch band;
    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(1);
        if (frame == 1) gui::Handler::named("message_ok")();
        if (frame == 2) {
            fs::remove_all(folder);
            harness::write_file(folder.substr(0, folder.size() - 1), "in the way");
            fs::remove(players + "Tester.cfg");
            fs::create_directory(players + "Tester.cfg");
            fs::remove(players + "../Config/options.cfg");
            fs::create_directory(players + "../Config/options.cfg");
            for (int attempt = 0; attempt < 2; ++attempt) {
                level::save_scene();
                EXPECT_FALSE(frontend::write_options());
            }
        }
        band.look();
        return frame < three_notices_frames;
    });
    EXPECT_EQ(band.shown,
              (std::vector<std::string>{"unsaved_progress", "unsaved_profile", "unsaved_options"}));
    const std::string log = harness::read_file(players + "../log.txt");
    for (const char* line :
         {"Progress could not be saved", "The player's profile could not be saved",
          "The options could not be saved"}) {
        EXPECT_EQ(count_of(log, line), 1u) << line << "\n" << log;
    }
}

}  // namespace
