// quillmoor-check DATA_FOLDER: reads a data folder the way the game does and prints every
// problem as "path:line: message" (line 0 when it is not on one line), then a summary.
// Exit status 1 when anything is wrong, 0 when nothing is, 2 on wrong use.
// quillmoor-check --list-required [DATA_FOLDER] prints what every data folder must hold, one a
// line ("file PATH", "picture NAME", "key KEY" of the strings, "item KEY" of the inventory
// names); with a folder, also the keys its chapter list and level files need.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "findings.h"
#include "fonts.h"
#include "levels.h"
#include "picture_names.h"
#include "pictures.h"
#include "required.h"
#include "scene_links.h"
#include "sounds.h"
#include "text_tables.h"

namespace {

std::string as_folder(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// With a data folder, the text keys its chapter list and level files need, too.
int list_required(const std::string& folder) {
    const check::Required& needed = check::required();
    for (const std::string& file : needed.files)
        std::printf("file %s\n", file.c_str());
    for (const std::string& picture : needed.pictures)
        std::printf("picture %s\n", picture.c_str());
    std::map<int, check::SceneObjects> scenes;
    if (!folder.empty()) {
        check::Findings unheard(folder, check::Findings::quiet);
        check::check_levels(unheard, check::SceneImages(folder), scenes);
    }
    const std::vector<app::NeededText> texts =
        folder.empty() ? needed.texts : check::texts_of_folder(folder, scenes);
    for (const app::NeededText& text : texts) {
        const bool item = text.table == app::TextTable::inventory;
        std::printf("%s %s\n", item ? "item" : "key", text.key.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && argc <= 3 && std::string(argv[1]) == "--list-required")
        return list_required(argc == 3 ? as_folder(argv[2]) : std::string());
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n       %s --list-required [DATA_FOLDER]\n",
                     argc > 0 ? argv[0] : "quillmoor-check",
                     argc > 0 ? argv[0] : "quillmoor-check");
        return 2;
    }
    const std::string folder = as_folder(argv[1]);
    if (!std::filesystem::is_directory(folder)) {
        std::printf("%s:0: not a folder\n", argv[1]);
        return 1;
    }

    check::Findings findings(folder);
    const int tables = check::check_text_tables(findings);
    const check::SceneImages images(folder);
    std::map<int, check::SceneObjects> scenes;
    const int level_files = check::check_levels(findings, images, scenes);
    check::check_scene_links(findings, scenes, images);
    const int pictures = check::check_pictures(findings);
    const int sounds = check::check_sounds(findings);
    check::check_required(findings, scenes);
    const int glyph_tables = check::check_fonts(findings);

    std::printf(
        "%s: %d problem%s in %d text tables, %d level files, %d pictures, %d sounds, "
        "%d glyph tables\n",
        argv[1], findings.count(), findings.count() == 1 ? "" : "s", tables, level_files, pictures,
        sounds, glyph_tables);
    return findings.count() == 0 ? 0 : 1;
}
