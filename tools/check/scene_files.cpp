/*
 * Reads the three kinds of scene files through a ValueReader, value by value in file order, and
 * reports what does not fit. Since nothing marks where a block starts, a value that cannot be read
 * ends the reading of that file, whereas a wrong but readable one is reported and passed over. The
 * level check returns what it gathered even after breaking off, with a flag that tells whether
 * both tables were read. The quest-value check relies on that flag and on the count of quest
 * objects.
 */
#include "scene_files.h"

#include "level/level.h"
#include "value_reader.h"

namespace check {

namespace {

// One block of name, x, y and state.
bool read_object(ValueReader& reader, const std::string& object, bool quest, int scene,
                 const SceneImages& images, Findings& findings, SceneObjects& read) {
    std::optional<std::string> name = reader.name("the name of " + object);
    if (!name) return false;
    if (!images.has(scene, *name)) {
        findings.add(reader.path(), reader.line(),
                     object + ": no picture \"" + *name + "\" in " + SceneImages::folders(scene));
    }
    // Noted before the rest of the block is read, so after a break-off names can hold one entry
    // more than objects.
    read.names.push_back(*name);
    if (!reader.real("the x of " + object) || !reader.real("the y of " + object)) return false;
    std::optional<std::string> state = reader.name("the state of " + object);
    if (!state) return false;
    // The state was the last value read, so the reader's line is that of the state.
    read.objects.push_back({std::move(*name), std::move(*state), quest, reader.line()});
    return true;
}

// A count and its blocks; the count, or nothing when the table cannot be read to its end.
std::optional<int> read_table(ValueReader& reader, const std::string& object, bool quest, int scene,
                              const SceneImages& images, Findings& findings, SceneObjects& read) {
    const std::string objects = object + "s";
    std::optional<int> total = reader.whole_number("the number of " + objects);
    if (!total) return std::nullopt;
    if (*total < 0) {
        findings.add(reader.path(), reader.line(), "the number of " + objects + " is negative");
        return std::nullopt;
    }
    // Too many objects is a finding but no reason to stop: the blocks must still be read to reach
    // the table that follows.
    if (*total > level::table_capacity) {
        findings.add(reader.path(), reader.line(),
                     std::to_string(*total) + " " + objects + ", more than the " +
                         std::to_string(level::table_capacity) + " a table holds");
    }
    for (int i = 1; i <= *total; ++i) {
        const std::string numbered = object + " " + std::to_string(i);
        if (!read_object(reader, numbered, quest, scene, images, findings, read))
            return std::nullopt;
    }
    return total;
}

}  // namespace

SceneObjects check_level_file(Findings& findings, const std::string& path, int scene,
                              const SceneImages& images) {
    SceneObjects read;
    std::optional<ValueReader> reader = ValueReader::open(findings, path);
    if (!reader) return read;
    std::optional<int> search_count =
        read_table(*reader, "search object", false, scene, images, findings, read);
    // The quest table starts where the search table ends, so it can't be located when the first
    // table broke off.
    std::optional<int> quest_count =
        search_count ? read_table(*reader, "quest object", true, scene, images, findings, read)
                     : std::nullopt;
    read.complete = quest_count.has_value();
    read.quest_count = quest_count.value_or(0);
    if (read.complete) reader->report_unread_lines();
    // Independent of the tables, so it is also checked when they broke off, though not when the
    // file could not be opened.
    if (!images.has(scene, "trail")) {
        findings.add(path, 0,
                     "no picture \"trail\" in " + SceneImages::folders(scene) +
                         " for the scene's guiding trail");
    }
    return read;
}

void check_status_file(Findings& findings, const std::string& path) {
    std::optional<ValueReader> reader = ValueReader::open(findings, path);
    if (!reader) return;
    std::optional<std::string> mode = reader->whole_line("the play mode");
    if (mode && *mode != "quest" && *mode != "ispy" && *mode != "trail") {
        findings.add(path, reader->line(),
                     "play mode \"" + *mode + "\" is none of \"quest\", \"ispy\" and \"trail\"");
    }
    if (mode) reader->report_unread_lines();
}

void check_quest_values(Findings& findings, const std::string& path, const SceneObjects* scene) {
    std::optional<ValueReader> reader = ValueReader::open(findings, path);
    if (!reader) return;
    // Without a level file read to its end, the number of quest objects is not known.
    const int expected = scene && scene->complete ? scene->quest_count : -1;
    // With an expected count of 3, exactly three values are read and whatever follows is reported
    // as unread. With -1 the values are read up to the end of the file, and their number is not
    // judged.
    for (int i = 1; expected < 0 ? !reader->at_end() : i <= expected; ++i) {
        if (!reader->whole_number("the value of quest object " + std::to_string(i))) return;
    }
    if (expected >= 0) reader->report_unread_lines();
}

}  // namespace check
