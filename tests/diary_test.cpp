// The diary as the player meets it: the book opening, leafing through the chapters reached,
// and a chapter started from its picture or the button; and the page texts it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/cursor.h"
#include "app/screen_sequence.h"
#include "core/frame_state.h"
#include "core/pointer.h"
#include "core/screen_sequence.h"
#include "engine/font.h"
#include "engine/headless.h"
#include "engine/pictures_ahead.h"
#include "engine/text_layout.h"
#include "frontend/diary.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "level/level.h"
#include "level_fixture.h"
#include "menu_fixture.h"
#include "resources/loc_file.h"
#include "resources/loc_tables.h"
#include "resources/music.h"

namespace {

using frontend::diary;
using menu_fixture::MenuGame;
using SoundCall = engine::headless::SoundCall;

// Where the diary's controls are on the screen.
constexpr const char* picture = "340 325";
constexpr const char* start_button = "512 696";
constexpr int left_arrow_x = 321, right_arrow_x = 708, arrows_y = 588;
// The book opens in about 1.4 seconds and its page then fades in within a second.
const std::string open_and_settle =
    "click " + std::string(menu_fixture::at::start) + "\nwait 150\n";
// A turn fades the page out, turns it over in 0.47 seconds and fades the next one in.
const std::string settle_turn = "wait 70\n";
const std::string away = "move 600 100\nwait 1\n";

std::string click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string label() {
    return gui::element_named("btn_13a").caption;
}

std::string text(const char* key) {
    return resources::loc_strings.Get(key);
}

long plays_of(const std::string& sound, long from_frame) {
    long plays = 0;
    for (const SoundCall& call : engine::headless::sound_calls()) {
        if (call.kind == SoundCall::play && call.frame >= from_frame &&
            std::filesystem::path(call.name).filename() == sound + ".ogg")
            ++plays;
    }
    return plays;
}

// The channels of a screen pixel, for telling the page's pictures from what lies under them.
struct Rgb {
    int r, g, b;
};
Rgb pixel_at(int x, int y) {
    const std::uint32_t argb = engine::headless::pixel(x, y);
    return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
            static_cast<int>(argb & 0xFF)};
}
bool same_pixel(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The game in its menus with the player "Anna" at a chapter (none for 0). The hooks run
// inside the diary's own handler, right before and after it, every frame the diary draws.
class DiaryGame {
public:
    explicit DiaryGame(int reached_chapter) {
        if (reached_chapter > 0) {
            menus.add_profile("Anna", menu_fixture::profile_text(reached_chapter));
            menus.write_options(menu_fixture::options_naming("Anna"));
        }
        frontend::register_diary_handlers();
    }

    // The hooks go in on the first menu frame, after the load callback has put the game's
    // own handlers in place.
    void play(std::vector<menu_fixture::Step> steps) {
        steps.insert(steps.begin(), {"wait 1", [this] { install_hooks(); }});
        menus.play(steps);
    }

    MenuGame menus;
    std::function<void()> before_diary_frame;
    std::function<void()> after_diary_frame;

private:
    void install_hooks() {
        gui::register_handler("diary_frame", [this] {
            if (before_diary_frame) before_diary_frame();
            frontend::diary_frame();
            if (after_diary_frame) after_diary_frame();
        });
    }
};

TEST(Diary, ArrowsLeafThroughTheChaptersReachedAndTheButtonSaysWhatAClickDoes) {
    DiaryGame game(3);
    Rgb left_arrow_on_first{}, right_arrow_on_newest{};
    game.play({
        {open_and_settle + away,
         [&] {
             EXPECT_EQ(diary.shown_chapter, 3) << "opens on the newest chapter";
             EXPECT_EQ(label(), text("continue"));
             right_arrow_on_newest = pixel_at(right_arrow_x, arrows_y);
         }},
        {click(right_arrow_x, arrows_y) + settle_turn,
         [] { EXPECT_EQ(diary.shown_chapter, 3) << "no page beyond the newest"; }},
        {click(left_arrow_x, arrows_y) + "wait 10\n",
         [] {
             EXPECT_EQ(diary.shown_chapter, 3)
                 << "the chapter changes only once the page has turned";
             EXPECT_GT(diary.turn_fade, 0);
         }},
        {settle_turn + away,
         [&] {
             EXPECT_EQ(diary.shown_chapter, 2);
             EXPECT_EQ(label(), text("retry"));
             EXPECT_FALSE(same_pixel(pixel_at(right_arrow_x, arrows_y), right_arrow_on_newest))
                 << "the right arrow shows below the newest chapter";
         }},
        {click(left_arrow_x, arrows_y) + settle_turn + away,
         [&] {
             EXPECT_EQ(diary.shown_chapter, 1);
             left_arrow_on_first = pixel_at(left_arrow_x, arrows_y);
         }},
        {click(left_arrow_x, arrows_y) + settle_turn,
         [] { EXPECT_EQ(diary.shown_chapter, 1) << "no page before the first"; }},
        {click(right_arrow_x, arrows_y) + settle_turn + away,
         [&] {
             EXPECT_EQ(diary.shown_chapter, 2);
             EXPECT_FALSE(same_pixel(pixel_at(left_arrow_x, arrows_y), left_arrow_on_first))
                 << "the left arrow shows above the first chapter";
         }},
        {click(right_arrow_x, arrows_y) + settle_turn,
         [] {
             EXPECT_EQ(diary.shown_chapter, 3);
             EXPECT_EQ(label(), text("continue"));
         }},
    });
    // The opening's page, and four turns.
    EXPECT_EQ(plays_of("page", 0), 5);
}

TEST(Diary, OnTheFirstChapterReachedNeitherArrowTurnsAPage) {
    DiaryGame game(1);
    game.play({
        {open_and_settle + click(left_arrow_x, arrows_y) + settle_turn +
             click(right_arrow_x, arrows_y) + settle_turn,
         [] {
             EXPECT_EQ(diary.shown_chapter, 1);
             EXPECT_EQ(diary.turn, frontend::PageTurn::none);
             EXPECT_EQ(label(), text("continue"));
         }},
    });
    EXPECT_EQ(plays_of("page", 0), 1) << "only the opening's";
}

// While the menus are still black from their fade-in, the diary draws nothing of the book,
// yet the book goes on growing; the test lifts the black curtain so that the screen shows
// what the diary drew.
TEST(Diary, OpeningAdvancesUnseenWhileTheMenusAreStillDark) {
    DiaryGame game(3);
    bool dark = true;
    game.before_diary_frame = [&] {
        if (dark) core::menu_fade_alpha = 4;
    };
    game.after_diary_frame = [&] {
        if (dark) core::menu_fade_alpha = 255;
    };
    // Above the small book on the table, inside the green picture on the growing book's cover.
    constexpr int cover_x = 738, cover_y = 380;
    const auto green = [&] {
        const Rgb p = pixel_at(cover_x, cover_y);
        return p.g > p.r + 20;
    };
    game.play({
        {"click " + std::string(menu_fixture::at::start) + "\nwait 36\n",
         [&] {
             EXPECT_TRUE(diary.opening);
             EXPECT_NEAR(diary.book_scale, 0.1f + 35.0f / 60, 0.03f);
             EXPECT_FALSE(green()) << "the cover is not drawn";
             dark = false;
         }},
        {"wait 1", [&] { EXPECT_TRUE(green()) << "the cover is drawn once the menus are lit"; }},
    });
}

// The title's own pixels: what changes on the ribbon's rows when the title is left out.
struct Columns {
    int first = 1 << 20, last = -1;
};

std::vector<std::uint32_t> ribbon_rows() {
    std::vector<std::uint32_t> pixels;
    for (int y = 160; y < 200; ++y) {
        for (int x = 480; x < 890; ++x)
            pixels.push_back(engine::headless::pixel(x, y));
    }
    return pixels;
}

Columns changed_columns(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Columns columns;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = 480 + static_cast<int>(i % 410);
        columns.first = std::min(columns.first, x);
        columns.last = std::max(columns.last, x);
    }
    return columns;
}

// Every title, the longest too, stays on the ribbon's straight part (554 to 816), clear of its
// notched ends.
TEST(Diary, EveryTitleKeepsClearOfTheRibbonsEnds) {
    DiaryGame game(12);
    std::vector<Columns> titles(13);
    std::vector<std::uint32_t> with_title;
    std::vector<menu_fixture::Step> steps{{open_and_settle + away, {}}};
    for (int chapter = 1; chapter <= 12; ++chapter) {
        const std::string key = "ep" + std::to_string(chapter);
        steps.push_back({"wait 1", [chapter] { diary.shown_chapter = chapter; }});
        steps.push_back({"wait 2", [&] { with_title = ribbon_rows(); }});
        steps.push_back({"wait 1", [key] { resources::loc_strings.Add(key, ""); }});
        // Each page's title is left out only once its page has been looked at.
        steps.push_back({"wait 2", [&, chapter] {
                             titles[static_cast<size_t>(chapter)] =
                                 changed_columns(with_title, ribbon_rows());
                         }});
    }
    game.play(steps);
    for (int chapter = 1; chapter <= 12; ++chapter) {
        const Columns& title = titles[static_cast<size_t>(chapter)];
        SCOPED_TRACE(chapter);
        EXPECT_GE(title.last, title.first) << "the title was drawn";
        EXPECT_GE(title.first, 556);
        EXPECT_LE(title.last, 814);
    }
}

struct StartWatch {
    long covered_at = -1;  // the first frame the picture covered the screen
    long started_at = -1;  // the frame the game took over
    std::vector<int> volumes;
    int most_held_ahead = 0;  // scene pictures decoded ahead at once
};

void watch_start(DiaryGame& game, StartWatch& watch) {
    game.after_diary_frame = [&watch] {
        const long frame = engine::headless::frames_run();
        if (diary.starting) watch.volumes.push_back(resources::music.volume);
        watch.most_held_ahead = std::max(watch.most_held_ahead, engine::pictures_ahead_held());
        const bool covers = std::nearbyint(diary.preview_sx * 800) == 1024;
        if (covers && watch.covered_at < 0) watch.covered_at = frame;
        if (core::screen_state == 8 && watch.started_at < 0) watch.started_at = frame;
    };
}

// The whole road into a chapter for a new player, on the fixture scenes.
TEST(Diary, NewPlayerStartsTheFirstChapterFromItsPicture) {
    DiaryGame game(0);
    harness::TempDir program;
    level_fixture::use_fixture_scenes(game.menus.game, program);
    StartWatch watch;
    watch_start(game, watch);
    long clicked_at = 0;
    int volume_before = 0;
    game.play({
        {"type Anna\nwait 2\nclick " + std::string(menu_fixture::at::notice_ok) + "\nwait 70\n" +
             open_and_settle,
         [&] {
             EXPECT_EQ(diary.shown_chapter, 1);
             volume_before = resources::music.volume;
             clicked_at = engine::headless::frames_run();
         }},
        {std::string("click ") + picture + "\nwait 1",
         [] {
             EXPECT_TRUE(diary.starting);
             EXPECT_TRUE(core::click_effects_off) << "the cursor's click and sparks are off";
         }},
        {"wait 200",
         [] {
             EXPECT_EQ(core::screen_state, 8);
             EXPECT_EQ(level::level.scene_name, "scene1");
             EXPECT_FALSE(gui::element_named("wnd_level").visible) << "faded out";
             EXPECT_FALSE(core::click_effects_off);
             EXPECT_EQ(engine::pictures_ahead_held(), 0) << "the scene took them";
         }},
    });
    ASSERT_GE(watch.covered_at, 0);
    EXPECT_EQ(watch.started_at, watch.covered_at + 1);
    EXPECT_GT(watch.most_held_ahead, 0) << "the scene's pictures were decoded ahead";
    EXPECT_EQ(resources::quit_volume, volume_before);
    ASSERT_FALSE(watch.volumes.empty());
    EXPECT_TRUE(std::is_sorted(watch.volumes.rbegin(), watch.volumes.rend()))
        << "the music only falls";
    EXPECT_LE(watch.volumes.back(), 1);
    EXPECT_EQ(plays_of("wah", clicked_at), 1);
    EXPECT_EQ(plays_of("click", clicked_at), 1) << "the diary's, not the cursor's as well";
}

// A click on the picture counts only once the page has faded in and while no page turns;
// the button starts the chapter with "wah" alone, its click being the cursor's.
TEST(Diary, StartsOnlyFromAStillPageAndOpensAgainOnTheNewestChapter) {
    DiaryGame game(2);
    long pressed_at = 0;
    game.play({
        {"click " + std::string(menu_fixture::at::start) + "\nwait 100\nclick " + picture +
             "\nwait 50\n",
         [] { EXPECT_FALSE(diary.starting) << "the page was still fading in"; }},
        {click(left_arrow_x, arrows_y) + "wait 5\nclick " + picture + "\nwait 2\nclick " +
             start_button + "\n" + settle_turn,
         [] {
             EXPECT_FALSE(diary.starting) << "a page was turning; nor is the request kept";
             EXPECT_EQ(diary.shown_chapter, 1);
         }},
        {"wait 1", [&] { pressed_at = engine::headless::frames_run(); }},
        {std::string("click ") + start_button + "\nwait 200\n",
         [&] {
             EXPECT_EQ(core::screen_state, 8);
             EXPECT_EQ(level::level.chapter, 1) << "the shown chapter starts";
             EXPECT_EQ(plays_of("wah", pressed_at), 1);
             EXPECT_EQ(plays_of("click", pressed_at), 1) << "the cursor's, on the press";
             frontend::open_diary();
         }},
        {"wait 20",
         [] {
             EXPECT_EQ(core::screen_state, 7);
             EXPECT_TRUE(diary.opening) << "the book opens again";
             EXPECT_EQ(diary.shown_chapter, 2) << "on the newest chapter";
             EXPECT_TRUE(gui::element_named("btn_13a").visible);
         }},
    });
}

// The title of every chapter names the scene its picture shows, and the page text fits the
// right-hand page above the page number.
TEST(DiaryTexts, EveryChapterHasItsSceneTitleAndAPageThatFits) {
    const std::string data = std::string(QUILLMOOR_BUILD_DIR) + "/data/";
    resources::TLocFile strings, chapters;
    ASSERT_TRUE(strings.LoadFromFile(data + "text/strings.cfg"));
    ASSERT_TRUE(chapters.LoadFromFile(data + "text/list.cfg"));
    struct FontDelete {
        void operator()(engine::Font* font) const { engine::font_delete(font); }
    };
    const std::unique_ptr<engine::Font, FontDelete> title_font(
        engine::font_load(data + "fonts/font1.zfi"));
    const std::unique_ptr<engine::Font, FontDelete> page_font(
        engine::font_load(data + "fonts/font2.zfi"));
    ASSERT_TRUE(title_font && page_font);
    // As the preview pictures of scenes 1 to 12 are captioned.
    const char* const scene_titles[] = {"The Castaway Shore",
                                        "The Locksmith's Workshop",
                                        "The Hatch in the Thicket",
                                        "The Temple of Mirrors",
                                        "The Frozen Camp",
                                        "The Professor's Study",
                                        "The Flooded Cellar",
                                        "The Fountain Court",
                                        "The Dark Labyrinth",
                                        "The Beacon Hall",
                                        "The Map Room",
                                        "The Laboratory"};
    constexpr float banner_width = 280;
    constexpr float page_width = 310;
    constexpr int most_lines = 10;
    ASSERT_GE(chapters.count(), 12);
    for (int chapter = 1; chapter <= 12; ++chapter) {
        const std::string number = std::to_string(chapter);
        const int scene = std::stoi(chapters.text(chapter - 1));
        const std::string& title = strings.Get("ep" + number);
        EXPECT_EQ(title, scene_titles[scene - 1]) << "chapter " << chapter;
        EXPECT_LE(engine::text_width(title_font.get(), title, 1), banner_width) << title;
        const std::string& page = strings.Get("page" + number);
        EXPECT_NE(page, resources::TLocFile::kMissing);
        const auto lines = engine::detail::wrap_lines(*page_font, page, page_width, 1, 0);
        EXPECT_LE(lines.size(), most_lines) << "page " << chapter;
    }
}

}  // namespace
