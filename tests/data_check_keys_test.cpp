// The data checker on the game's own data with one text taken away: whatever chapter 1 looks
// up, by a fixed name or by a name its level, rules, close-ups, puzzle or diary page build,
// the checker names.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "checker_fixture.h"
#include "harness/headless_game.h"
#include "resources/loc_file.h"

namespace {

struct TakenText {
    const char* table;  // in data/text/
    const char* key;
    bool emptied = false;  // the entry stays with an empty text
};

void PrintTo(const TakenText& taken, std::ostream* out) {
    *out << taken.key;
}

// The table as the game reads it, written again without the key's entry (or with it empty).
std::string without(const std::string& file, const TakenText& taken) {
    resources::TLocFile table;
    table.LoadFromText(harness::read_file(file));
    std::string written;
    for (int i = 0; i < table.count(); ++i) {
        if (table.key(i) != taken.key) {
            written += table.key(i) + " \"" + table.text(i) + "\"\n";
        } else if (taken.emptied) {
            written += table.key(i) + " \"\"\n";
        }
    }
    return written;
}

class TakenAway : public testing::TestWithParam<TakenText> {};

TEST_P(TakenAway, TheCheckerNamesTheKey) {
    const TakenText& taken = GetParam();
    const std::string table = std::string("text/") + taken.table;
    harness::TempDir program;
    const std::string data = harness::mirror_data_folder(program, {table}) + "data/";
    harness::write_file(data + table,
                        without(std::string(QUILLMOOR_BUILD_DIR) + "/data/" + table, taken));

    const fixture::CheckRun run = fixture::run_checker(data);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    const std::string named =
        data + table + ":0: " + (taken.emptied ? "the text of \"" : "no key \"") + taken.key + "\"";
    EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(": 1 problem in"), std::string::npos) << run.output;
}

const TakenText taken_texts[] = {
    // the scene's start, its search and the help of its puzzle
    {"strings.cfg", "scene1_start"},
    {"strings.cfg", "scene1_ispy_start"},
    {"strings.cfg", "scene1_help_trans"},
    // a search name that only the puzzle's change to the scene brings into the list
    {"strings.cfg", "i_case"},
    // a rule's message in its "_end" form, and a comment of an object a rule makes
    {"strings.cfg", "scene1_q_key_end"},
    {"strings.cfg", "scene1_q_case2"},
    // the names of an item lying in the scene and of one a rule makes
    {"inventory.cfg", "scene1_q_bucket"},
    {"inventory.cfg", "scene1_q_wbucket"},
    // the reward of a close-up
    {"inventory.cfg", "scene1_q_ext"},
    // the diary's page of the first chapter and the title of the last
    {"strings.cfg", "ep1"},
    {"strings.cfg", "page1"},
    {"strings.cfg", "ep12"},
    // tutorial notes, trail and bag messages
    {"strings.cfg", "hzoom"},
    {"strings.cfg", "hint3"},
    {"strings.cfg", "hint4"},
    {"strings.cfg", "hint6"},
    {"strings.cfg", "trail_start"},
    {"strings.cfg", "trail_hint"},
    {"strings.cfg", "bag_full"},
    // the wrong-use messages
    {"strings.cfg", "wrong1"},
    {"strings.cfg", "wrong2"},
    {"strings.cfg", "wrong3"},
    {"strings.cfg", "wrong4"},
    {"strings.cfg", "wrong5"},
    // a text shown empty is as good as missing
    {"strings.cfg", "welcome", true},
};

INSTANTIATE_TEST_SUITE_P(ShippedData, TakenAway, testing::ValuesIn(taken_texts),
                         [](const testing::TestParamInfo<TakenText>& info) {
                             std::string name = info.param.key;
                             if (info.param.emptied) name = "empty_" + name;
                             return name;
                         });

}  // namespace

// The last chapter's puzzle leads into the game's ending and back to the main menu: no search
// begins there, so its search message is not asked for, while every other scene's is.
TEST(RequiredTexts, TheLastSceneHasNoSearchMessage) {
    const std::vector<std::string> lines =
        fixture::required_lines(std::string(QUILLMOOR_BUILD_DIR) + "/data/");
    const auto asked = [&](const std::string& key) {
        return std::find(lines.begin(), lines.end(), "key " + key) != lines.end();
    };
    EXPECT_TRUE(asked("scene5_ispy_start"));
    EXPECT_FALSE(asked("scene10_ispy_start"));
}
