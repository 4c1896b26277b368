/*
 * Sorts the files of "levels/" by name into kinds and checks them in two passes. The first reads
 * the level files and gathers the objects of each scene and, for each object name, the scenes it
 * stands in. The second uses these results to measure quest-value files against their scene and to
 * match close-up lists to the scenes with their spot. The level files must therefore be read
 * first, whatever the order of the listing.
 */
#include "levels.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "closeup_list.h"
#include "resources/file_list.h"
#include "scene_files.h"
#include "scenes.h"

namespace check {

namespace {

enum class FileKind { level, status, quest_values, closeup_list };

struct LevelsFile {
    std::string name;  // without ".cfg"
    FileKind kind = FileKind::closeup_list;
    int scene = 0;  // for the files of a scene
};

// "sceneN", "sceneN_st" and "sceneN_qid" belong to scene N; any other name is a spot's.
LevelsFile classify(const std::string& name) {
    static const std::array<std::pair<std::string_view, FileKind>, 3> kSuffixes = {
        {{"", FileKind::level}, {"_st", FileKind::status}, {"_qid", FileKind::quest_values}}};
    const std::string_view prefix = "scene";
    if (name.compare(0, prefix.size(), prefix) == 0) {
        // The empty suffix fits any name, so what is left must also parse as a scene number. For
        // "scene3_qid" the rest is "3_qid"; taking off "_qid" leaves "3", which gives quest_values
        // for scene 3.
        for (const auto& [suffix, kind] : kSuffixes) {
            const std::string_view rest = std::string_view(name).substr(prefix.size());
            // At least one character must remain before the suffix, so plain "scene" ends up as a
            // close-up list.
            if (rest.size() <= suffix.size() || !rest.ends_with(suffix)) continue;
            if (auto scene = scene_number(rest.substr(0, rest.size() - suffix.size())))
                return {name, kind, *scene};
        }
    }
    return {name, FileKind::closeup_list, 0};
}

std::string path_of(const LevelsFile& file) {
    return "levels/" + file.name + ".cfg";
}

struct ScenesRead {
    std::map<int, SceneObjects> scenes;
    // The scenes in which an object of that name stands: a close-up list's spot.
    std::map<std::string, std::vector<int>> scenes_of_object;
    bool complete = true;  // else a spot may stand in the part that was not read
};

ScenesRead check_level_files(Findings& findings, const std::vector<LevelsFile>& files,
                             const SceneImages& images) {
    ScenesRead read;
    for (const LevelsFile& file : files) {
        if (file.kind != FileKind::level) continue;
        SceneObjects& scene = read.scenes[file.scene];
        scene = check_level_file(findings, path_of(file), file.scene, images);
        // One level file that breaks off clears this for the whole folder, since its unread part
        // could name any spot.
        read.complete = read.complete && scene.complete;
        for (const std::string& name : scene.names) {
            std::vector<int>& scenes = read.scenes_of_object[name];
            // The names of one file come in a run, so comparing with the last entry is enough to
            // list a scene once, however many of its objects share the name.
            if (scenes.empty() || scenes.back() != file.scene) scenes.push_back(file.scene);
        }
    }
    return read;
}

void check_scene_progress(Findings& findings, const LevelsFile& file, const ScenesRead& read) {
    if (file.kind == FileKind::status) check_status_file(findings, path_of(file));
    if (file.kind != FileKind::quest_values) return;
    auto scene = read.scenes.find(file.scene);
    // A null scene tells the check that there is no level file to take the number of values from.
    check_quest_values(findings, path_of(file),
                       scene == read.scenes.end() ? nullptr : &scene->second);
}

void check_spot_list(Findings& findings, const LevelsFile& file, const ScenesRead& read,
                     const SceneImages& images) {
    auto spot = read.scenes_of_object.find(file.name);
    if (spot != read.scenes_of_object.end()) {
        check_closeup_list(findings, path_of(file), spot->second, images);
    } else if (read.complete) {
        findings.add(
            path_of(file), 0,
            "no level file has an object \"" + file.name + "\" whose close-up this list could be");
    }
}

}  // namespace

int check_levels(Findings& findings, const SceneImages& images,
                 std::map<int, SceneObjects>& scenes) {
    const resources::TF_list listing = resources::ListFiles(findings.folder() + "levels/*.cfg");
    std::vector<LevelsFile> files;
    for (int i = 0; i < listing.count; ++i)
        files.push_back(classify(resources::StripExtension(listing.names[i])));
    const ScenesRead read = check_level_files(findings, files, images);
    for (const LevelsFile& file : files) {
        if (file.kind == FileKind::closeup_list) {
            check_spot_list(findings, file, read, images);
        } else {
            // Level files come here too and pass through untouched, as the first pass has checked
            // them.
            check_scene_progress(findings, file, read);
        }
    }
    scenes = read.scenes;
    return listing.count;
}

}  // namespace check
