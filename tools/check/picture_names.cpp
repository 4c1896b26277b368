/*
 * Turns folder listings into sets of picture names and looks names up in them. Names are cut to
 * the same length when stored and when looked up, so a long name still matches its file, and two
 * names that differ only beyond the cut count as one. A scene's lookup tries its own set before
 * the shared one.
 */
#include "picture_names.h"

#include "level/level_text.h"
#include "resources/file_list.h"

namespace check {

namespace {

std::string cut_name(std::string_view name) {
    return std::string(name.substr(0, level::name_length));
}

}  // namespace

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return resources::CompareNamesNoCase(a, b) < 0;
}

PictureNames PictureNames::of_folder(const std::string& folder) {
    PictureNames pictures;
    const resources::TF_list files = resources::ListFileNames(folder + "*.*");
    for (int i = 0; i < files.count; ++i)
        pictures.names_.insert(cut_name(files.names[i]));
    return pictures;
}

bool PictureNames::contains(std::string_view name) const {
    return names_.count(cut_name(name)) > 0;
}

SceneImages::SceneImages(const std::string& data_folder)
    : shared_(PictureNames::of_folder(data_folder + "images/")) {
    // Scene numbers index the array directly, so entry 0 stays an empty set.
    for (int scene = 1; scene <= kSceneCount; ++scene)
        scenes_[scene] = PictureNames::of_folder(data_folder + "images/" + scene_name(scene) + "/");
}

bool SceneImages::has(int scene, std::string_view name) const {
    return scenes_.at(scene).contains(name) || shared_.contains(name);
}

std::string SceneImages::folders(int scene) {
    return "images/" + scene_name(scene) + "/ or images/";
}

}  // namespace check
