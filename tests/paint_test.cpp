// The generated pictures: one per recipe, each decodable by the game's loader, at the size the
// screens' geometry needs, and made byte for byte the same by every run of the painter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/texture.h"
#include "render_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path recipes = fs::path(QUILLMOOR_SOURCE_DIR) / "assets/images";
const fs::path pictures = fs::path(QUILLMOOR_BUILD_DIR) / "data/images";
// The build puts every program beside the data folder.
const std::string painter = std::string(QUILLMOOR_BUILD_DIR) + "/quillmoor-paint";

// Pictures whose size the game fixes: drawn at their natural size at fixed places, stretched
// over a fixed rectangle, or cut into by the drawing code.
const std::map<std::string, std::pair<int, int>> fixed_sizes = {
    {"gbutton", {192, 48}},
    {"gbutton_big", {192, 48}},
    {"gbutton_gray", {192, 48}},
    {"gbutton_b", {96, 96}},
    {"gbutton_cir", {96, 96}},
    {"gbutton_icir", {96, 96}},
    {"gwnd_prof", {450, 420}},
    {"gwnd_conf", {450, 320}},
    {"gwnd_opt", {384, 384}},
    {"gwnd_menu", {340, 440}},
    {"gwnd_puz", {700, 700}},
    {"note", {510, 350}},
    {"gbar", {256, 32}},
    {"gedit", {192, 48}},
    {"ghelp", {48, 48}},
    {"gclose", {48, 48}},
    {"table", {1024, 768}},
    {"blotter", {400, 390}},
    {"table2", {1024, 768}},
    {"demo_ram", {1024, 768}},
    {"splash/portal", {1024, 768}},
    {"splash/pub", {1024, 768}},
    {"splash/dev", {1024, 768}},
    {"border", {64, 40}},
    {"book", {474, 628}},
    {"book_half", {444, 628}},
    {"book_half2", {444, 628}},
    {"p_d1", {474, 628}},
    {"p_d12", {474, 628}},
    {"page", {350, 510}},
    {"arrowl", {128, 40}},
    {"arrowr", {128, 40}},
    {"oldp", {304, 228}},
    {"inv_sl", {40, 80}},
    {"inv_sr", {40, 80}},
    {"inv3", {80, 80}},
    {"invs", {80, 80}},
    {"preview/scene1", {800, 600}},
    {"scene1/bg", {1024, 768}},
    {"scene1/trail", {1024, 768}},
    {"scene1/h_obs_flotsam", {800, 600}},
    {"scene1/water", {1024, 130}},
    {"scene1/wfall", {256, 300}},
    {"scene1/p_board", {512, 512}},
    {"scene1/p_board1", {512, 512}},
    {"scene1/p_tile", {128, 128}},
    {"scene1/p_s00", {128, 128}},
    {"scene1/p_s33", {128, 128}},
    {"preview/scene12", {800, 600}},
};

// "folder/name" of every recipe, which is also where its picture lands.
std::vector<std::string> recipe_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(recipes)) {
        if (entry.path().extension() != ".paint") continue;
        names.push_back(fs::relative(entry.path(), recipes).replace_extension().string());
    }
    return names;
}

std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The width and height in a PNG's header, or (0, 0) when it is no PNG.
std::pair<int, int> png_header_size(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto number = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {number(16), number(20)};
}

int run_painter(const fs::path& recipe, const fs::path& output) {
    std::string command = "'" + painter + "' '" + recipe.string() + "' '" + output.string() + "'";
    return std::system(command.c_str());
}

}  // namespace

TEST(Pictures, EveryRecipeGivesAPictureTheGameDecodesAtItsSize) {
    std::vector<std::string> names = recipe_names();
    ASSERT_GT(names.size(), 90u);
    std::vector<std::pair<int, int>> header_sizes;
    std::vector<engine::Texture*> loaded;
    render_fixture::Run run;
    run.load = [&] {
        for (const std::string& name : names) {
            fs::path file = pictures / (name + ".png");
            header_sizes.push_back(png_header_size(read_bytes(file)));
            loaded.push_back(engine::texture_load(file.string()));
        }
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        auto [width, height] = header_sizes[i];
        ASSERT_GT(width, 0) << "no PNG was generated";
        // A picture the loader cannot decode comes back as its 16 x 16 stand-in.
        EXPECT_EQ(loaded[i]->width, width);
        EXPECT_EQ(loaded[i]->height, height);
        EXPECT_EQ(loaded[i]->pixels.size(), static_cast<size_t>(width) * height * 4);
        auto fixed = fixed_sizes.find(names[i]);
        if (fixed != fixed_sizes.end()) {
            EXPECT_EQ(std::make_pair(width, height), fixed->second);
        }
    }
    for (const auto& [name, size] : fixed_sizes) {
        EXPECT_TRUE(fs::exists(recipes / (name + ".paint"))) << name << " has no recipe";
    }
    for (engine::Texture* texture : loaded)
        engine::texture_delete(texture);
}

// The diary frames a chapter's picture with brass corners that reach about 55 pixels (of the
// picture's 800) into its bottom rows: every caption keeps clear of them.
TEST(Pictures, EveryChapterCaptionKeepsClearOfThePhotoCorners) {
    std::vector<engine::Texture*> previews;
    render_fixture::Run run;
    run.load = [&] {
        for (int scene = 1; scene <= 12; ++scene) {
            const fs::path file = pictures / ("preview/scene" + std::to_string(scene) + ".png");
            previews.push_back(engine::texture_load(file.string()));
        }
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    for (size_t i = 0; i < previews.size(); ++i) {
        const engine::Texture& preview = *previews[i];
        SCOPED_TRACE("scene" + std::to_string(i + 1));
        ASSERT_EQ(preview.width, 800);
        int first = preview.width, last = -1;
        // The title's light letters on the dark band.
        for (int y = 540; y < 598; ++y) {
            for (int x = 0; x < preview.width; ++x) {
                const std::uint8_t* p = &preview.pixels[static_cast<size_t>(y * 800 + x) * 4];
                if (p[0] + p[1] + p[2] <= 420) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        EXPECT_GE(last, first) << "a caption";
        EXPECT_GE(first, 80);
        EXPECT_LE(last, 720);
    }
    for (engine::Texture* texture : previews)
        engine::texture_delete(texture);
}

TEST(Pictures, PaintingARecipeAgainGivesTheSameBytes) {
    fs::path folder = fs::temp_directory_path() / "quillmoor_paint_test";
    fs::create_directories(folder);
    // A recipe with includes, text, textures and layer effects.
    fs::path recipe = recipes / "title.paint";
    ASSERT_EQ(run_painter(recipe, folder / "first.png"), 0);
    ASSERT_EQ(run_painter(recipe, folder / "second.png"), 0);
    std::string first = read_bytes(folder / "first.png");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, read_bytes(folder / "second.png"));
    EXPECT_EQ(first, read_bytes(pictures / "title.png"));
    fs::remove_all(folder);
}

// A texture with area= paints the pixels under that rectangle and nothing beside them; the
// rectangle moves with the sheet's transform.
TEST(Pictures, ATextureWithAnAreaPaintsOnlyThatRectangle) {
    fs::path folder = fs::temp_directory_path() / "quillmoor_paint_area";
    fs::create_directories(folder);
    fs::path recipe = folder / "area.paint";
    std::ofstream(recipe) << "source \"test\"\nsize 8 4\ntranslate 3 1\n"
                             "texture clouds dark=#ff0000 light=#ff0000 area=2,1,3,2 op=over\n";
    ASSERT_EQ(run_painter(recipe, folder / "area.png"), 0);
    engine::Texture* painted = nullptr;
    render_fixture::Run run;
    run.load = [&] { painted = engine::texture_load((folder / "area.png").string()); };
    ASSERT_TRUE(render_fixture::run_headless(run));
    ASSERT_EQ(painted->width, 8);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
            const bool inside = x >= 5 && y >= 2;  // (2, 1) to (5, 3), moved by (3, 1)
            const std::uint8_t* rgba = &painted->pixels[static_cast<size_t>(y * 8 + x) * 4];
            EXPECT_EQ(rgba[3], inside ? 255 : 0);
            if (inside) EXPECT_EQ(rgba[0], 255);
        }
    }
    engine::texture_delete(painted);
    fs::remove_all(folder);
}

TEST(Pictures, AMistakenRecipeFailsWithoutWritingAPicture) {
    fs::path folder = fs::temp_directory_path() / "quillmoor_paint_mistake";
    fs::create_directories(folder);
    const std::pair<const char*, const char*> cases[] = {
        {"unknown command", "source \"test\"\nsize 8 8\nsmudge 1 2\n"},
        {"no source", "size 8 8\nrect 0 0 4 4 fill=#fff\n"},
        {"layer left open", "source \"test\"\nsize 8 8\nlayer\nrect 0 0 4 4 fill=#fff\n"},
        {"bad colour", "source \"test\"\nsize 8 8\nrect 0 0 4 4 fill=#ggg\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        fs::path recipe = folder / "mistake.paint";
        std::ofstream(recipe) << text;
        EXPECT_NE(run_painter(recipe, folder / "mistake.png"), 0);
        EXPECT_FALSE(fs::exists(folder / "mistake.png"));
    }
    fs::remove_all(folder);
}
