#pragma once
// The names under which the image library finds the pictures of the data folder's sets:
// file names without extension, cut to 16 characters, letters in either case.
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "scenes.h"

namespace check {

struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class PictureNames {
public:
    // Every file of the folder (ending in '/'), as the library loads it.
    static PictureNames of_folder(const std::string& folder);
    bool contains(std::string_view name) const;

private:
    std::set<std::string, NoCaseLess> names_;
};

// While a scene is played the library holds the shared set and the scene's own.
class SceneImages {
public:
    explicit SceneImages(const std::string& data_folder);
    bool has(int scene, std::string_view name) const;
    // Where the scene's pictures come from, for messages.
    static std::string folders(int scene);

private:
    PictureNames shared_;
    std::array<PictureNames, kSceneCount + 1> scenes_;
};

}  // namespace check
