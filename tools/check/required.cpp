#include "required.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/file_read.h"
#include "gui/screen_table.h"
#include "picture_names.h"
#include "resources/loc_file.h"

namespace check {

namespace {

// Played by fixed name wherever a scene may be.
const char* const fixed_sounds[] = {"click", "haunted",  "ho_negative_click",
                                    "info",  "knocking", "over",
                                    "page",  "wah",      "zoomed_ho_click"};
const char* const fixed_music[] = {"bgm", "music"};
// Looked up by fixed name in strings.cfg, beside the keys of the screens' captions.
const char* const fixed_keys[] = {"title",
                                  "welcome",
                                  "click_cont",
                                  "delete_conf",
                                  "scene2_start1",
                                  "scene2_start2",
                                  "hint",
                                  "hint1",
                                  "hint2",
                                  "hint5",
                                  "retry",
                                  "continue",
                                  "clue",
                                  "clue1",
                                  "clue2",
                                  "skip_puzzle",
                                  "item_list",
                                  "items_found",
                                  "scene2_demo_osafe",
                                  "repeat",
                                  "diff_found",
                                  "scene10_bro1",
                                  "scene10_bro2",
                                  "scene10_bro3",
                                  "scene10_bro4",
                                  "scene10_bro5",
                                  "scene10_bro6",
                                  "scene10_bro7",
                                  "scene10_bro8",
                                  "scene10_bro9",
                                  "scene10_bro10",
                                  "overall",
                                  "paused",
                                  "start",
                                  "options",
                                  "players",
                                  "credits",
                                  "quit",
                                  "ok",
                                  "econf",
                                  "cancel",
                                  "music_volume",
                                  "sound_effects",
                                  "full_screen",
                                  "custom",
                                  "delete",
                                  "select",
                                  "create",
                                  "delete_profile",
                                  "enter",
                                  "information",
                                  "limit",
                                  "exists",
                                  "menu",
                                  "pause",
                                  "resume",
                                  "go_to_diary",
                                  "main_menu",
                                  "restart_conf",
                                  "quit_conf",
                                  "inventory",
                                  "drain"};

void add_once(std::vector<std::string>& list, std::string_view item) {
    if (item.empty() || std::find(list.begin(), list.end(), item) != list.end()) return;
    list.emplace_back(item);
}

void add_screen_rows(Required& needed, std::span<const gui::ElementRow> rows) {
    for (const gui::ElementRow& row : rows) {
        add_once(needed.pictures, row.image);
        add_once(needed.pictures, row.part_image);
        if (row.key) add_once(needed.keys, row.key);
    }
}

Required make_required() {
    Required needed;
    for (int font = 1; font <= 4; ++font) {
        needed.files.push_back("fonts/font" + std::to_string(font) + ".zfi");
        needed.pictures.push_back("font" + std::to_string(font));
    }
    for (const char* sound : fixed_sounds)
        needed.files.push_back(std::string("sounds/") + sound + ".ogg");
    for (const char* music : fixed_music)
        needed.files.push_back(std::string("music/") + music + ".ogg");
    for (const char* key : fixed_keys)
        add_once(needed.keys, key);
    add_screen_rows(needed, gui::screens_before_puzzles());
    add_screen_rows(needed, gui::screens_after_puzzles());
    return needed;
}

// Looked at without opening it, so that nothing in a file's place can hold the checker up.
std::optional<std::string> file_problem(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return "missing; the game needs it";
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0)
        return "a link to nothing; the game needs it";
    if (S_ISDIR(info.st_mode)) return "a folder where the game needs a file";
    if (!S_ISREG(info.st_mode)) return "not a regular file; the game needs one";
    if (info.st_size == 0) return "empty; the game needs it";
    return std::nullopt;
}

}  // namespace

const Required& required() {
    static const Required needed = make_required();
    return needed;
}

int check_required(Findings& findings) {
    const Required& needed = required();
    for (const std::string& file : needed.files) {
        std::optional<std::string> problem = file_problem(findings.folder() + file);
        // The sound check decodes whatever stands in the sound folders, so it reports an
        // empty or odd file there; a folder or nothing it never sees.
        const bool decoded_elsewhere = file.starts_with("sounds/") || file.starts_with("music/");
        if (problem && decoded_elsewhere && problem->starts_with("empty")) continue;
        if (problem && decoded_elsewhere && problem->starts_with("not a regular")) continue;
        if (problem) findings.add(file, 0, *problem);
    }
    const PictureNames pictures = PictureNames::of_folder(findings.folder() + "images/");
    for (const std::string& picture : needed.pictures) {
        if (!pictures.contains(picture))
            findings.add("images/", 0, "no picture \"" + picture + "\"; the game draws it");
    }
    // An unreadable table is reported with the tables; its keys are not looked for then.
    std::optional<std::string> strings =
        engine::read_file(findings.folder() + "text/strings.cfg", engine::FileKind::text_table);
    if (strings) {
        resources::TLocFile table;
        table.LoadFromText(*strings);
        for (const std::string& key : needed.keys) {
            if (table.Get(key) == resources::TLocFile::kMissing)
                findings.add("text/strings.cfg", 0, "no key \"" + key + "\"; the game shows it");
        }
    }
    return static_cast<int>(needed.files.size() + needed.pictures.size() + needed.keys.size());
}

}  // namespace check
