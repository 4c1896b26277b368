/*
 * Reads a close-up list three values at a time and looks up each picture in every scene that uses
 * the list. Missing pictures are reported and reading goes on, but an unreadable value ends the
 * check, since the entries after it could no longer be told apart.
 */
#include "closeup_list.h"

#include "level/level.h"
#include "value_reader.h"

namespace check {

namespace {

void check_picture(Findings& findings, const ValueReader& reader, const std::string& entry,
                   const std::string& name, const std::vector<int>& scenes,
                   const SceneImages& images) {
    for (int scene : scenes) {
        if (images.has(scene, name)) continue;
        findings.add(reader.path(), reader.line(),
                     entry + ": no picture \"" + name + "\" in " + SceneImages::folders(scene));
    }
}

}  // namespace

void check_closeup_list(Findings& findings, const std::string& path, const std::vector<int>& scenes,
                        const SceneImages& images) {
    std::optional<ValueReader> reader = ValueReader::open(findings, path);
    if (!reader) return;
    int entries = 0;
    while (!reader->at_end()) {
        const std::string entry = "entry " + std::to_string(++entries);
        std::optional<std::string> name = reader->whole_line("the picture of " + entry);
        if (!name) return;
        // Equality, not greater than, reports the overflow once, at the first entry too many;
        // later entries are still checked.
        if (entries == level::table_capacity + 1) {
            findings.add(path, reader->line(),
                         "more than the " + std::to_string(level::table_capacity) +
                             " entries a close-up holds; the rest are left out");
        }
        check_picture(findings, *reader, entry, *name, scenes, images);
        if (!reader->real("the x of " + entry) || !reader->real("the y of " + entry)) return;
    }
    // Reached only when the file was read to its end, so an empty file gets this finding.
    if (entries == 0) findings.add(path, 0, "no entries, not even the background picture");
}

}  // namespace check
