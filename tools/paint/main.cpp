// quillmoor-paint: draws one picture of the game's data from its recipe.
//   quillmoor-paint RECIPE OUTPUT.png [--depfile FILE]
// The depfile lists every file the picture was made from, for the build's dependency scan.

#include <cairo.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "painter.h"
#include "recipe.h"

namespace {

std::string escape_for_depfile(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

void write_depfile(const std::string& depfile, const std::string& output,
                   const paint::Picture& picture) {
    std::ofstream out(depfile);
    out << escape_for_depfile(output) << ":";
    for (const std::string& input : picture.inputs)
        out << " \\\n  " << escape_for_depfile(input);
    out << "\n";
    if (!out) throw std::runtime_error(depfile + ": cannot be written");
}

// Writes beside the target and renames, so an interrupted run never leaves half a picture.
void write_png(const paint::Picture& picture, const std::string& output) {
    std::filesystem::path target(output);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::string partial = output + ".partial";
    if (cairo_surface_write_to_png(picture.surface, partial.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(output + ": cannot be written");
    }
    std::filesystem::rename(partial, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--depfile")) {
        std::cerr << "usage: quillmoor-paint RECIPE OUTPUT.png [--depfile FILE]\n";
        return 2;
    }
    try {
        paint::Recipe recipe = paint::read_recipe(argv[1]);
        paint::Picture picture;
        paint::paint_recipe(recipe, picture);
        write_png(picture, argv[2]);
        if (argc == 5) write_depfile(argv[4], argv[2], picture);
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-paint: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
