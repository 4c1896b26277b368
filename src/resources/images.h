#pragma once
#include <string>
#include <vector>

namespace engine {
struct Texture;
}

namespace resources {

struct TAsphyreImage {
    std::string name;  // at most 16 characters
    engine::Texture* texture = nullptr;
};

class TAsphyreImages {
public:
    int Count() const;
    // nullptr when the index is out of range.
    TAsphyreImage* Item(int index);
    int AddImage(const TAsphyreImage& entry);
    // Loads a picture through the engine, or takes its texture when it was decoded ahead; an
    // empty name takes the file name without folder and extension. Names are cut to 16
    // characters.
    int LoadImage(const std::string& path, const std::string& name);
    void Delete(int index);
    void Clear();
    // Case-insensitive for ASCII letters; -1 when missing.
    int IndexOf(const std::string& name);
    TAsphyreImage* Find(const std::string& name);

private:
    void SortOrder();

    std::vector<TAsphyreImage> items_;
    std::vector<int> order_;
    bool order_dirty_ = false;
};

extern TAsphyreImages images_main;
extern TAsphyreImages images_preview;
// The library every drawing helper uses; normally images_main.
extern TAsphyreImages* images_current;
// Entries of images_main below this index are the shared set.
extern int images_scene_base;

void LoadImageFolder(const std::string& folder, bool keep_base);
void LoadSplashImages();
void LoadCommonImages();
// Starts decoding the shared pictures that LoadCommonImages will load, a share each frame of
// the logos, so that the loading takes them decoded.
void PrepareCommonImages();
// Starts decoding the scene's pictures ahead, for the LoadSceneImages to come.
void PrepareSceneImages(const std::string& scene_name);
// Takes what was decoded ahead and loads the rest; nothing decoded ahead is kept after it.
void LoadSceneImages(const std::string& scene_name);
// Loads the chapters' pictures of the diary once.
void LoadPreviewImages();
// Starts decoding them a share each frame, so that the diary opens without decoding them.
void PreparePreviewImages();
// Frees every picture of both libraries and whatever was decoded ahead; the program calls it
// once the engine has shut down, so that nothing the game loaded is left unreleased at exit.
void ReleaseImages();

}  // namespace resources
