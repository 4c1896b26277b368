/*
 * Builds the list of what the game looks up by fixed name and tests a data folder against it. The
 * fixed part is made once by required(); texts_of_folder() copies its texts and adds those of the
 * listed chapters and of the scenes passed in. Files are then judged by their status alone,
 * pictures by name, and texts by finding their keys in the two text tables. The level files must
 * have been read beforehand, because their objects decide which scene texts are needed.
 */
#include "required.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "app/required_texts.h"
#include "engine/file_read.h"
#include "gui/screen_table.h"
#include "picture_names.h"
#include "resources/loc_file.h"
#include "scenes.h"
#include "table_places.h"

namespace check {

namespace {

// Played by fixed name wherever a scene may be.
const char* const fixed_sounds[] = {"click", "haunted",  "ho_negative_click",
                                    "info",  "knocking", "over",
                                    "page",  "wah",      "zoomed_ho_click"};
const char* const fixed_music[] = {"bgm", "music"};
void add_once(std::vector<std::string>& list, std::string_view item) {
    // Rows may have no image and may share one. Skipping both cases keeps a missing picture from
    // being reported twice, and the list stays in order of first use.
    if (item.empty() || std::find(list.begin(), list.end(), item) != list.end()) return;
    list.emplace_back(item);
}

void add_screen_pictures(Required& needed, std::span<const gui::ElementRow> rows) {
    for (const gui::ElementRow& row : rows) {
        add_once(needed.pictures, row.image);
        add_once(needed.pictures, row.part_image);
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
    add_screen_pictures(needed, gui::screens_before_puzzles());
    add_screen_pictures(needed, gui::screens_after_puzzles());
    needed.texts = app::fixed_texts();
    return needed;
}

// Meant for the paths that make_required() builds: whatever is not under "fonts/" is taken as a
// sound, music included. A new kind of required file needs its own case here, or it is held to the
// size limit for sounds.
engine::FileKind kind_of(const std::string& file) {
    return file.starts_with("fonts/") ? engine::FileKind::glyph_table : engine::FileKind::sound;
}

// Looked at without opening it, so that nothing in a file's place can hold the checker up.
std::optional<std::string> file_problem(const std::string& path, engine::FileKind kind) {
    // lstat describes a link itself, not its target, which lets a dangling link be told apart from
    // a missing file.
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return "missing; the game needs it";
    // For a link that leads somewhere, stat refills info with the target, so the tests below judge
    // the target and not the link.
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0)
        return "a link to nothing; the game needs it";
    if (S_ISDIR(info.st_mode)) return "a folder where the game needs a file";
    if (!S_ISREG(info.st_mode)) return "not a regular file; the game needs one";
    if (info.st_size == 0) return "empty; the game needs it";
    const std::size_t limit = engine::file_size_limit(kind);
    // The limit itself is still allowed: with a limit of 1000, a file of 1000 bytes passes and one
    // of 1001 is reported.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        return std::to_string(info.st_size) + " bytes, over the " + std::to_string(limit) +
               " the game reads of such a file";
    }
    return std::nullopt;
}

// The chapters of the chapter list, as far as the story has them.
int chapters_listed(const std::string& folder) {
    std::optional<std::string> list =
        engine::read_file(folder + "text/list.cfg", engine::FileKind::text_table);
    // Without a readable list no chapter counts, so no diary texts are asked for.
    if (!list) return 0;
    resources::TLocFile table;
    table.LoadFromText(*list);
    int chapters = table.count();
    // A closing end-of-file entry is no chapter: five entries of which the last is that marker
    // make four chapters. The count is then capped at the number of scenes.
    if (chapters > 0 && is_end_of_file_entry(table, chapters - 1)) --chapters;
    return std::min(chapters, kSceneCount);
}

const char* table_path(app::TextTable table) {
    return table == app::TextTable::inventory ? "text/inventory.cfg" : "text/strings.cfg";
}

// An unreadable table is reported with the tables; its keys are not looked for then.
std::optional<resources::TLocFile> read_table(const std::string& folder, app::TextTable table) {
    std::optional<std::string> contents =
        engine::read_file(folder + table_path(table), engine::FileKind::text_table);
    if (!contents) return std::nullopt;
    resources::TLocFile entries;
    entries.LoadFromText(*contents);
    return entries;
}

void check_texts(Findings& findings, const std::vector<app::NeededText>& texts) {
    const std::optional<resources::TLocFile> strings =
        read_table(findings.folder(), app::TextTable::strings);
    const std::optional<resources::TLocFile> inventory =
        read_table(findings.folder(), app::TextTable::inventory);
    // A key the game looks up for several reasons (a fixed message that a scene's rule also
    // shows) is named once, for the first of them.
    std::set<std::pair<app::TextTable, std::string>> named;
    for (const app::NeededText& text : texts) {
        const auto& table = text.table == app::TextTable::strings ? strings : inventory;
        // Without its table a key cannot be judged; going on would report every key of that table
        // as missing.
        if (!table) continue;
        const std::string* found = table->Find(text.key);
        if (found && !found->empty()) continue;
        // The emplace both tests and records the key, and fails when it was recorded before. The
        // table is part of the pair, so the same key missing from both tables is reported once for
        // each.
        if (!named.emplace(text.table, text.key).second) continue;
        findings.add(
            table_path(text.table), 0,
            (found ? "the text of \"" + text.key + "\" is empty" : "no key \"" + text.key + "\"") +
                "; the game shows it as " + text.use);
    }
}

}  // namespace

const Required& required() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Required needed = make_required();
    return needed;
}

std::vector<app::NeededText> texts_of_folder(const std::string& folder,
                                             const std::map<int, SceneObjects>& scenes) {
    // A copy, since the additions below depend on the folder and must not reach the shared list.
    std::vector<app::NeededText> texts = required().texts;
    for (int chapter = 1; chapter <= chapters_listed(folder); ++chapter) {
        const std::vector<app::NeededText> diary = app::chapter_texts(chapter);
        texts.insert(texts.end(), diary.begin(), diary.end());
    }
    // Scenes whose level file broke off take part as well, with the objects read up to that point.
    for (const auto& [scene, read] : scenes) {
        std::vector<app::PlacedObject> objects;
        for (const SceneObject& object : read.objects)
            objects.push_back({object.name, object.state, object.quest});
        const std::vector<app::NeededText> own = app::scene_texts(scene, objects);
        texts.insert(texts.end(), own.begin(), own.end());
    }
    return texts;
}

int check_required(Findings& findings, const std::map<int, SceneObjects>& scenes) {
    const Required& needed = required();
    for (const std::string& file : needed.files) {
        std::optional<std::string> problem = file_problem(findings.folder() + file, kind_of(file));
        // The sound check decodes whatever stands in the sound folders, so it reports an
        // empty or odd file there; a folder or nothing it never sees.
        const bool decoded_elsewhere = file.starts_with("sounds/") || file.starts_with("music/");
        // These tests go by the wording of file_problem(), so a change to its messages must be
        // repeated here. An empty "sounds/click.ogg" yields "empty; ..." and is skipped, while a
        // missing one is reported; an empty "fonts/font1.zfi" is reported too, as it lies outside
        // the sound folders.
        if (problem && decoded_elsewhere && problem->starts_with("empty")) continue;
        if (problem && decoded_elsewhere && problem->starts_with("not a regular")) continue;
        if (problem && decoded_elsewhere && problem->find(" bytes, over ") != std::string::npos)
            continue;
        if (problem) findings.add(file, 0, *problem);
    }
    // The shared set alone is searched: a required picture that lies only in a scene's folder
    // counts as missing.
    const PictureNames pictures = PictureNames::of_folder(findings.folder() + "images/");
    for (const std::string& picture : needed.pictures) {
        if (!pictures.contains(picture))
            findings.add("images/", 0, "no picture \"" + picture + "\"; the game draws it");
    }
    const std::vector<app::NeededText> texts = texts_of_folder(findings.folder(), scenes);
    check_texts(findings, texts);
    // Counts what was asked for, not what was found; a key needed for two reasons counts twice.
    return static_cast<int>(needed.files.size() + needed.pictures.size() + texts.size());
}

}  // namespace check
