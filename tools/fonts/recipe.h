#pragma once
// A font recipe (assets/fonts/*.font): which face to rasterise, how large, and how the glyphs
// sit in their lines. Lines of words; '#' starts a comment.
#include <string>
#include <vector>

#include "error.h"

namespace fontgen {

struct FaceChoice {
    std::string path;
    double size = 0;  // pixels per em
};

struct Recipe {
    // In order of preference: the first face whose file exists is used.
    std::vector<FaceChoice> faces;
    int line_height = 0;  // 0: the face's own line spacing
    int baseline = 0;     // from the line's top; 0: capitals centred in the line
    int outline = 0;      // width in pixels of a dark rim baked around every glyph
    int outline_alpha = 0;
    int page_width = 512;
};

// Throws Error naming the file and line of anything it does not understand.
Recipe read_recipe(const std::string& path);

// The first face whose file exists; throws Error when there is none.
const FaceChoice& chosen_face(const Recipe& recipe);

}  // namespace fontgen
