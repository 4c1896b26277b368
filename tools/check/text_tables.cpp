/*
 * Checks the text tables through two views of the same bytes: the game's reader gives keys and
 * texts, locate_entries gives line numbers, and index i means the same entry in both.
 * check_text_tables first reports required tables that are absent, then sends each file found
 * through check_table, which reads it once, fills both views and hands them to check_entries. The
 * chapter list gets a further check with the same pair.
 */
#include "text_tables.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chapter_list.h"
#include "engine/file_read.h"
#include "resources/file_list.h"
#include "resources/loc_file.h"
#include "table_places.h"

namespace check {

namespace {

constexpr std::array<std::string_view, 5> kRequiredTables = {
    "strings.cfg", "inventory.cfg", "credits.cfg", "list.cfg", "spark.cfg"};
// Tables read by position or by text, where keys are styles or unused and may repeat.
constexpr std::array<std::string_view, 3> kUnkeyedTables = {"credits.cfg", "list.cfg", "spark.cfg"};

// A table not named in kUnkeyedTables counts as keyed, so a new .cfg file has its keys checked for
// duplicates unless it is added there.
bool read_by_key(std::string_view file_name) {
    return std::find(kUnkeyedTables.begin(), kUnkeyedTables.end(), file_name) ==
           kUnkeyedTables.end();
}

void check_entries(Findings& findings, const std::string& path, const resources::TLocFile& table,
                   const std::vector<EntryPlace>& places, bool keyed) {
    std::map<std::string, int> first_lines;
    for (int i = 0; i < table.count(); ++i) {
        // This can only be the table's last entry, so leaving the loop skips nothing else.
        if (is_end_of_file_entry(table, i)) break;
        const EntryPlace& place = places.at(i);
        const std::string& key = table.key(i);
        // An entry that was never opened is not closed either; the else keeps it to one finding.
        if (!place.opened) {
            findings.add(path, place.line, "\"" + key + "\" has no quoted text after it");
        } else if (!place.closed) {
            findings.add(path, place.line, "the text of \"" + key + "\" has no closing quote");
        }
        if (key.empty()) findings.add(path, place.line, "an entry without a key");
        // Empty keys have just been reported and must not also count as duplicates of each other.
        if (!keyed || key.empty()) continue;
        auto [first, inserted] = first_lines.emplace(key, place.line);
        if (!inserted) {
            findings.add(path, place.line,
                         "key \"" + key + "\" is defined twice (first on line " +
                             std::to_string(first->second) + ")");
        }
    }
}

void check_table(Findings& findings, const std::string& file_name) {
    const std::string path = "text/" + file_name;
    std::string reason;
    std::optional<std::string> contents =
        engine::read_file(findings.folder() + path, engine::FileKind::text_table, &reason);
    if (!contents) {
        findings.add(path, 0, reason + "; the game cannot read it");
        return;
    }
    resources::TLocFile table;
    table.LoadFromText(*contents);
    const std::vector<EntryPlace> places = locate_entries(*contents);
    // The list of places has no cap, so it can be longer than the table; index kCapacity is the
    // first entry that did not fit.
    if (places.size() > static_cast<size_t>(resources::TLocFile::kCapacity)) {
        findings.add(path, places[resources::TLocFile::kCapacity].line,
                     std::to_string(places.size()) + " entries, more than the " +
                         std::to_string(resources::TLocFile::kCapacity) +
                         " a table holds; the rest are dropped");
    }
    check_entries(findings, path, table, places, read_by_key(file_name));
    if (file_name == "list.cfg") check_chapter_list(findings, path, table, places);
}

}  // namespace

int check_text_tables(Findings& findings) {
    const resources::TF_list files = resources::ListFiles(findings.folder() + "text/*.cfg");
    const auto listed = files.names.begin();
    for (std::string_view required : kRequiredTables) {
        // Only the first files.count names are filled in, so the search stops there and not at the
        // end of the container.
        if (std::find(listed, listed + files.count, required) == listed + files.count)
            findings.add("text/" + std::string(required), 0, "missing; the game needs it");
    }
    for (int i = 0; i < files.count; ++i)
        check_table(findings, files.names[i]);
    return files.count;
}

}  // namespace check
