// The contact sheet on the fixture scene: a close-up's entry and the search's objects, each
// cropped with and without itself, and the sheet written as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "contact_sheet.h"
#include "engine/texture_decode.h"
#include "gui/element_list.h"
#include "harness/headless_game.h"
#include "level/level.h"
#include "level_fixture.h"
#include "walkthrough.h"

namespace {

using level::level;

// The fixture's one-colour pictures of 8 x 8.
struct Expected {
    const char* section;
    const char* label;
    fontgen::Rgba colour;
};

// Within what the scene's flickering light makes of a colour from one frame to the next.
bool close(fontgen::Rgba a, fontgen::Rgba b) {
    auto near = [](int x, int y) { return std::abs(x - y) <= 24; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

int index_of_quest(const std::string& name) {
    for (int i = 0; i < level.quest_count; ++i) {
        if (level.quest_objs[static_cast<size_t>(i)].name == name) return i;
    }
    return -1;
}

TEST(ContactSheet, CropsEachEntryAndSearchObjectWithAndWithoutItAndWritesThePicture) {
    level_fixture::FixtureGame game;
    const play::WalkParse walk = play::parse_walkthrough(
        "ok\nopen the close-up q_chest and find all\nok\nfind all search objects\n");
    ASSERT_EQ(walk.error, "");
    play::ContactSheet sheet;
    play::Walker walker(walk.steps, {.sheet = &sheet});
    game.run([&](long frame) {
        // The fixture scene has no puzzle: its search begins once the close-up is done.
        const int chest = index_of_quest("q_chest");
        if (level.mode == "quest" && chest >= 0 &&
            level.quest_objs[static_cast<size_t>(chest)].state == "inv" &&
            !gui::element_named("wnd_fclue").show) {
            level.mode = "ispy";
        }
        return frame < 3000 && walker.feed(frame);
    });
    // The walk found every object where it lay, so each was put back after its crop.
    for (const std::string& failure : walker.failures())
        ADD_FAILURE() << failure;
    ASSERT_TRUE(walker.finished());
    EXPECT_EQ(level.mode, "trail") << "the walk ends once the search is over";

    const Expected expected[] = {{"close-up q_chest", "ho_key", {0x28, 0xDC, 0x28, 255}},
                                 {"search scene1", "s_cup", {0xC8, 0x28, 0x28, 255}},
                                 {"search scene1", "s_coin", {0xDC, 0xC8, 0x28, 255}}};
    ASSERT_EQ(sheet.rows().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const play::SheetRow& row = sheet.rows()[i];
        EXPECT_EQ(row.section, expected[i].section);
        EXPECT_EQ(row.label, expected[i].label);
        // Forty pixels of what lies around on every side of the picture.
        ASSERT_EQ(row.with.width, 88) << row.label;
        ASSERT_EQ(row.with.height, 88) << row.label;
        ASSERT_EQ(row.without.width, 88) << row.label;
        EXPECT_TRUE(close(row.with.at(44, 44), expected[i].colour)) << row.label;
        EXPECT_FALSE(close(row.without.at(44, 44), expected[i].colour)) << row.label;
        EXPECT_TRUE(close(row.with.at(5, 5), row.without.at(5, 5))) << "the margin is the scene's";
    }

    harness::TempDir out;
    std::string failure;
    ASSERT_TRUE(sheet.write(out.path() + "sheet.png", failure)) << failure;
    const auto picture =
        engine::detail::decode_picture(harness::read_file(out.path() + "sheet.png"), failure);
    ASSERT_TRUE(picture) << failure;
    EXPECT_GT(picture->width, 2 * 3 * 88);
    EXPECT_GT(picture->height, 2 * 88);
}

// A spot's name comes from the level's data: it names a picture beside the sheet, nowhere else.
TEST(ContactSheet, ScreenPicturesAreNamedBesideTheSheetWhateverTheSpotIsCalled) {
    play::ContactSheet sheet;
    EXPECT_EQ(sheet.screen_path("q_ext"), "") << "no screens asked for";
    sheet.screen_prefix = "/tmp/out/scene1-";
    const std::pair<const char*, const char*> cases[] = {
        {"search", "/tmp/out/scene1-search.png"},
        {"q_ext", "/tmp/out/scene1-q_ext.png"},
        {"../../etc/x", "/tmp/out/scene1-______etc_x.png"},
        {"a b\\c", "/tmp/out/scene1-a_b_c.png"},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(sheet.screen_path(name), path) << name;
}

TEST(ContactSheet, WithNothingTakenWritesNoPictureAndSaysSo) {
    harness::TempDir out;
    play::ContactSheet sheet;
    std::string failure;
    EXPECT_FALSE(sheet.write(out.path() + "sheet.png", failure));
    EXPECT_EQ(failure, "nothing was taken for the contact sheet");
    EXPECT_FALSE(std::filesystem::exists(out.path() + "sheet.png"));
}

}  // namespace
