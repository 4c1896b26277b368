// A scene's pictures decoded ahead while frames are drawn, against the same pictures loaded at
// once: the same library, the same textures on the screen, the same missing pictures, and
// nothing left over.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/paths.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/pictures_ahead.h"
#include "engine/texture.h"
#include "harness/headless_game.h"
#include "png_fixture.h"
#include "render_fixture.h"
#include "resources/images.h"
#include "resources/missing_assets.h"

namespace {

using Missing = std::vector<std::pair<std::string, std::string>>;

// A colour that changes from pixel to pixel, so that a byte out of place shows.
std::uint32_t pattern(int x, int y, std::uint32_t alpha) {
    const auto r = static_cast<std::uint32_t>(x * 7 + y) & 0xFF;
    const auto g = static_cast<std::uint32_t>(y * 5) & 0xFF;
    const auto b = static_cast<std::uint32_t>(x ^ y) & 0xFF;
    return alpha << 24 | r << 16 | g << 8 | b;
}

void write_pattern_png(const std::string& path, int w, int h, bool with_alpha) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Bands of clear, half and full cover in the picture with alpha.
            const std::uint32_t bands[] = {0x00, 0x80, 0xFF};
            argb.push_back(pattern(x, y, with_alpha ? bands[x / 8 % 3] : 0xFF));
        }
    }
    ASSERT_TRUE(fixture::write_png(path, w, h, argb));
}

void write_pattern_jpeg(const std::string& path, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = pattern(x, y, 0xFF);
    }
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// A data folder whose first scene has a backdrop that takes the worker several frames, a
// picture with alpha, a photo and a file that is no picture; the second scene one picture.
class PicturesAhead : public testing::Test {
protected:
    void SetUp() override {
        core::data_folder = data_.path();
        const std::string scene1 = data_.path() + "images/scene1/";
        std::filesystem::create_directories(scene1);
        std::filesystem::create_directories(data_.path() + "images/scene2/");
        write_pattern_png(scene1 + "backdrop.png", 700, 500, false);
        write_pattern_png(scene1 + "glass.png", 96, 64, true);
        write_pattern_jpeg(scene1 + "photo.jpg", 320, 200);
        std::ofstream(scene1 + "broken.png") << "not a picture";
        write_pattern_png(data_.path() + "images/scene2/other.png", 30, 20, true);
    }

    harness::TempDir data_;
};

struct Picture {
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::vector<std::uint8_t> pixels;
};

struct Loaded {
    std::vector<std::string> names;
    std::vector<Picture> textures;

    std::vector<std::uint32_t> screen;  // every picture drawn where the next one overlaps it
    Missing missing;
    int held_before = -1;  // pictures decoded ahead when the scene loaded
    int held_after = -1;
};

// Loads "scene1" in the frame `frames_ahead` after its decoding began (never began for -1),
// then draws its pictures and reads back the screen.
Loaded load_scene1(int frames_ahead) {
    Loaded loaded;
    long frame = -1;
    render_fixture::Run run;
    run.frames = std::max(frames_ahead, 0) + 1;
    run.before_frame = [&](long now) {
        frame = now;
        if (now == 0 && frames_ahead >= 0) resources::PrepareSceneImages("scene1");
    };
    run.draw = [&] {
        if (frame != run.frames - 1) return;
        loaded.held_before = engine::pictures_ahead_held();
        resources::LoadSceneImages("scene1");
        loaded.held_after = engine::pictures_ahead_held();
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::set_colour_mode(engine::ColourMode::mix);
        for (int i = 0; i < resources::images_main.Count(); ++i) {
            const engine::Texture* texture = resources::images_main.Item(i)->texture;
            engine::Sprite sprite;
            sprite.x = static_cast<float>(i * 200);
            sprite.y = static_cast<float>(i * 150);
            sprite.w = static_cast<float>(texture->width);
            sprite.h = static_cast<float>(texture->height);
            engine::draw_sprite(texture, sprite);
            // Tinted and scaled, a copy the engine writes from the premultiplied texels.
            sprite.y += 380;
            sprite.w *= 1.5f;
            sprite.h *= 1.5f;
            sprite.colour = 0xA0FFC080;
            engine::draw_sprite(texture, sprite);
        }
    };
    EXPECT_TRUE(render_fixture::run_headless(run));
    for (int i = 0; i < resources::images_main.Count(); ++i) {
        const resources::TAsphyreImage& entry = *resources::images_main.Item(i);
        loaded.names.push_back(entry.name);
        const engine::Texture& texture = *entry.texture;
        loaded.textures.push_back({texture.width, texture.height, texture.opaque, texture.pixels});
    }
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x)
            loaded.screen.push_back(engine::headless::pixel(x, y));
    }
    loaded.missing = resources::missing_assets();
    resources::ReleaseImages();
    return loaded;
}

struct AheadCase {
    const char* name;
    int frames_ahead;
    bool all_decoded;  // everything but the broken file was ready in time
};

void PrintTo(const AheadCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodedAhead : public PicturesAhead, public testing::WithParamInterface<AheadCase> {};

// The run decoded ahead goes first, as the record of missing pictures only grows.
TEST_P(DecodedAhead, GiveWhatLoadingAtOnceGives) {
    const Loaded ahead = load_scene1(GetParam().frames_ahead);
    if (GetParam().all_decoded) EXPECT_EQ(ahead.held_before, 3);
    EXPECT_EQ(ahead.missing, (Missing{{"image", "broken"}}));
    EXPECT_EQ(ahead.held_after, 0) << "the scene took or freed everything";

    const Loaded at_once = load_scene1(-1);
    ASSERT_EQ(at_once.names, (std::vector<std::string>{"backdrop", "broken", "glass", "photo"}));
    EXPECT_EQ(at_once.textures[1].width, 16) << "the stand-in for the broken file";
    EXPECT_TRUE(at_once.textures[0].opaque);
    EXPECT_FALSE(at_once.textures[2].opaque);

    EXPECT_EQ(ahead.names, at_once.names);
    ASSERT_EQ(ahead.textures.size(), at_once.textures.size());
    for (std::size_t i = 0; i < ahead.textures.size(); ++i) {
        const Picture& got = ahead.textures[i];
        const Picture& expected = at_once.textures[i];
        EXPECT_EQ(got.width, expected.width) << at_once.names[i];
        EXPECT_EQ(got.height, expected.height) << at_once.names[i];
        EXPECT_EQ(got.opaque, expected.opaque) << at_once.names[i];
        EXPECT_TRUE(got.pixels == expected.pixels) << at_once.names[i];
    }
    EXPECT_TRUE(ahead.screen == at_once.screen) << "the copies differ";
}

INSTANTIATE_TEST_SUITE_P(
    HoweverFarTheyGot, DecodedAhead,
    testing::Values(AheadCase{"TakenInTheFrameTheDecodingBegan", 0, false},
                    AheadCase{"TakenWhileThePicturesAreBeingDecoded", 2, false},
                    AheadCase{"TakenOnceEverythingIsDecoded", 30, true}),
    [](const testing::TestParamInfo<AheadCase>& info) { return info.param.name; });

TEST_F(PicturesAhead, NothingIsKeptWhenAnotherSceneLoadsOrTheGameEnds) {
    render_fixture::Run run;
    run.frames = 32;
    run.before_frame = [](long frame) {
        if (frame == 0) resources::PrepareSceneImages("scene1");
        if (frame == 30) {
            ASSERT_EQ(engine::pictures_ahead_held(), 3);
            resources::LoadSceneImages("scene2");
            EXPECT_EQ(engine::pictures_ahead_held(), 0);
            ASSERT_EQ(resources::images_main.Count(), 1);
            EXPECT_EQ(resources::images_main.Item(0)->name, "other");
            EXPECT_EQ(resources::images_main.Item(0)->texture->width, 30);
            resources::PrepareSceneImages("scene1");  // and the game ends before it loads
        }
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    EXPECT_EQ(engine::pictures_ahead_held(), 0);
    EXPECT_TRUE(resources::missing_assets().empty());
    resources::ReleaseImages();
}

}  // namespace
