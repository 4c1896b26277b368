/*
 * Walks the chapter list in order, remembering which chapter first took each scene, and reports
 * unreadable scene numbers, repeats and a wrong total.
 */
#include "chapter_list.h"

#include <array>

#include "scenes.h"

namespace check {

void check_chapter_list(Findings& findings, const std::string& path,
                        const resources::TLocFile& list, const std::vector<EntryPlace>& places) {
    // Indexed by scene number, so slot 0 stays unused; a value of 0 means no chapter has the scene
    // yet. For scenes 3, 5, 3 the third entry is reported as repeating chapter 1.
    std::array<int, kSceneCount + 1> chapter_of_scene{};
    int chapters = 0;
    for (int i = 0; i < list.count(); ++i) {
        if (is_end_of_file_entry(list, i)) break;
        // Bad and repeated entries count too, so one wrong line does not also upset the total.
        const int chapter = ++chapters;
        const int line = places.at(i).line;
        std::optional<int> scene = scene_number(list.text(i));
        if (!scene) {
            findings.add(path, line,
                         "chapter " + std::to_string(chapter) + ": \"" + list.text(i) +
                             "\" is not a scene number from 1 to " + std::to_string(kSceneCount));
        } else if (chapter_of_scene[*scene] != 0) {
            findings.add(path, line,
                         "chapter " + std::to_string(chapter) + " plays scene " +
                             std::to_string(*scene) + " again (chapter " +
                             std::to_string(chapter_of_scene[*scene]) + " plays it)");
        } else {
            chapter_of_scene[*scene] = chapter;
        }
    }
    if (chapters != kSceneCount) {
        findings.add(
            path, 0,
            std::to_string(chapters) + " chapters; the story has " + std::to_string(kSceneCount));
    }
}

}  // namespace check
