// quillmoor-fontgen: rasterises a font recipe into the game's glyph page and glyph table, or
// sets a proof text with it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "args.h"
#include "charset.h"
#include "error.h"
#include "font_page.h"
#include "png_file.h"
#include "rasterise.h"
#include "recipe.h"
#include "sample.h"
#include "zfi_file.h"

namespace {

namespace fs = std::filesystem;
using namespace fontgen;

// Holds its own copy of the face path, since the recipe it was chosen from is gone once make_font
// returns.
struct MadeFont {
    FontPage page;
    std::string face_path;
    std::string origin;  // for the table's comment: no absolute paths, so builds compare
};

// Both commands build their font here, so a proof shows the same glyphs and spacing that the
// game's page would get.
MadeFont make_font(const std::string& recipe_path) {
    const Recipe recipe = read_recipe(recipe_path);
    const FaceChoice& face = chosen_face(recipe);
    const RasterisedFace glyphs = rasterise(face.path, face.size, game_characters());
    const Rim rim{recipe.outline, recipe.outline_alpha};
    std::ostringstream origin;
    // Only file names go in: a face "/fonts/Serif.ttf" at size 32 and a recipe "art/menu.txt" give
    // "Serif.ttf at 32 pixels per em, from menu.txt".
    origin << fs::path(face.path).filename().string() << " at " << face.size
           << " pixels per em, from " << fs::path(recipe_path).filename().string();
    return {build_font_page(glyphs, line_layout(recipe, glyphs), rim, recipe.page_width), face.path,
            origin.str()};
}

// Written beside the target and renamed over it, so a failed run leaves no half file that
// the build would take for up to date.
template <typename Write>
void write_whole(const std::string& path, Write write) {
    const fs::path target(path);
    // A bare file name has no parent folder to create.
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // The suffix goes after the whole name, which keeps the part file in the target's folder, so
    // the rename does not have to cross file systems.
    const std::string part = path + ".part";
    if (!write(part)) throw Error{"cannot write " + path};
    fs::rename(part, target);
}

bool write_text(const std::string& path, const std::string& text) {
    // Binary mode keeps each line feed a single byte on Windows too, so the output is the same on
    // every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Output is buffered, so a full disk may show only at the flush. A file that failed to open
    // also ends up false here.
    return static_cast<bool>(out.flush());
}

void write_font(const Command& command) {
    // The whole font is made before the first write, so a bad recipe or an overfull page leaves
    // earlier outputs untouched.
    const MadeFont made = make_font(command.recipe);
    write_whole(command.page,
                [&](const std::string& p) { return write_png(p, made.page.picture); });
    write_whole(command.table, [&](const std::string& p) {
        return write_text(p, zfi_text(made.page, made.origin));
    });
    if (!command.depfile.empty()) {
        write_whole(command.depfile, [&](const std::string& p) {
            // A make rule, "TABLE: RECIPE FACE", so that a change to the recipe or to the font
            // file itself makes the table out of date.
            return write_text(p,
                              command.table + ": " + command.recipe + " " + made.face_path + "\n");
        });
    }
}

void write_sample(const Command& command) {
    const MadeFont made = make_font(command.recipe);
    const Picture proof = render_sample(made.page, command.text, command.style);
    write_whole(command.sample, [&](const std::string& p) { return write_png(p, proof); });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Command command = parse_command(argc, argv);
        if (command.sample.empty())
            write_font(command);
        else
            write_sample(command);
        return 0;
    } catch (const UsageError& error) {
        // UsageError and Error are plain structs, not standard exceptions, so each needs its own
        // handler. Only a wrong command line also prints the usage.
        std::cerr << "quillmoor-fontgen: " << error.message << "\n" << usage;
    } catch (const Error& error) {
        std::cerr << "quillmoor-fontgen: " << error.message << "\n";
    } catch (const fs::filesystem_error& error) {
        std::cerr << "quillmoor-fontgen: " << error.what() << "\n";
    }
    return 1;
}
