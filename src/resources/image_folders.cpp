#include <string>
#include <utility>
#include <vector>

#include "core/frame_state.h"
#include "core/paths.h"
#include "engine/pictures_ahead.h"
#include "engine/screen.h"
#include "resources/file_list.h"
#include "resources/images.h"

namespace resources {

namespace {

std::string images_folder() {
    return core::data_folder + "images/";
}

// Pending sprites may still point at textures that a loader is about to delete.
void begin_loading() {
    engine::batch_flush();
}

// A long load must not show up as one huge step of the next frame.
void end_loading() {
    core::skip_frame_time = true;
}

void delete_from_end(TAsphyreImages& library, int lowest) {
    for (int i = library.Count() - 1; i >= lowest; --i)
        library.Delete(i);
}

}  // namespace

void LoadImageFolder(const std::string& folder, bool keep_base) {
    if (!keep_base) images_scene_base = images_current->Count();
    TF_list files = ListFiles(folder + "*.*");
    for (int i = 0; i < files.count; ++i) {
        images_current->LoadImage(folder + files.names[i], StripExtension(files.names[i]));
    }
}

void LoadSplashImages() {
    begin_loading();
    LoadImageFolder(images_folder() + "splash/", false);
    end_loading();
}

void LoadCommonImages() {
    begin_loading();
    delete_from_end(images_main, 0);
    images_current = &images_main;
    LoadImageFolder(images_folder(), false);
    images_scene_base = images_main.Count();
    end_loading();
}

namespace {

// The files of a folder, decoded ahead a share each frame.
void prepare_folder(const std::string& folder) {
    const TF_list files = ListFiles(folder + "*.*");
    std::vector<std::string> paths;
    for (int i = 0; i < files.count; ++i)
        paths.push_back(folder + files.names[i]);
    engine::pictures_ahead_start(std::move(paths));
}

}  // namespace

void PrepareCommonImages() {
    prepare_folder(images_folder());
}

// The chapter's start plays for seconds before the scene loads: time enough to decode its
// pictures a little each frame, where loading them all at once would stall a frame.
void PrepareSceneImages(const std::string& scene_name) {
    prepare_folder(images_folder() + scene_name + "/");
}

// The scene folders load after the shared set, so cutting back to the base removes exactly
// the previous scene. The folder is listed again, so the library holds the same pictures in
// the same order as when nothing was decoded ahead.
void LoadSceneImages(const std::string& scene_name) {
    begin_loading();
    delete_from_end(images_main, images_scene_base);
    LoadImageFolder(images_folder() + scene_name + "/", false);
    engine::pictures_ahead_discard();
    end_loading();
}

void PreparePreviewImages() {
    prepare_folder(images_folder() + "preview/");
}

// The folder's pictures never change while the game runs, so the diary keeps the ones it
// loaded the first time it opened.
void LoadPreviewImages() {
    if (images_preview.Count() > 0) return;
    begin_loading();
    images_preview.Clear();
    images_current = &images_preview;
    LoadImageFolder(images_folder() + "preview/", true);
    images_current = &images_main;
    end_loading();
}

}  // namespace resources
