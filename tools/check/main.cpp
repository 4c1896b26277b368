// quillmoor-check DATA_FOLDER: reads a data folder the way the game does and prints every
// problem as "path:line: message" (line 0 when it is not on one line), then a summary.
// Exit status 1 when anything is wrong, 0 when nothing is, 2 on wrong use.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "findings.h"
#include "levels.h"
#include "picture_names.h"
#include "pictures.h"
#include "scene_links.h"
#include "sounds.h"
#include "text_tables.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argc > 0 ? argv[0] : "quillmoor-check");
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '/') folder += '/';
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

    std::printf("%s: %d problem%s in %d text tables, %d level files, %d pictures, %d sounds\n",
                argv[1], findings.count(), findings.count() == 1 ? "" : "s", tables, level_files,
                pictures, sounds);
    return findings.count() == 0 ? 0 : 1;
}
