// Loading and reading textures, and reading picture sizes from file headers.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/image_header.h"
#include "engine/texture.h"
#include "engine/texture_decode.h"
#include "harness/headless_game.h"
#include "png_fixture.h"
#include "render_fixture.h"

using engine::Texture;
using engine::detail::ImageFormat;
using engine::detail::read_image_header;
using render_fixture::run_headless;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector. The stream-buffer iterators copy raw bytes,
// so whitespace is not skipped as formatted reading would skip it.
Bytes read_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces what the path held before. The stream closes on return, so the bytes are on disk when a
// loader opens the path next.
void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A 16 x 8 JPEG of the colour 40, 120, 200, written by SDL_image into the test's temporary folder.
Bytes jpeg_fixture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGB888);
    // EXPECT rather than ASSERT, here and below: ASSERT returns without a value, which does not
    // compile in a function that returns Bytes.
    EXPECT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 120, 200));
    const std::string path = testing::TempDir() + "solid_16x8.jpg";
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return read_bytes(path);
}

// Where a baseline frame header (marker FF C0) starts.
std::size_t frame_header_at(const Bytes& jpeg) {
    // Gives the offset of the FF byte, so the fields behind it sit at fixed distances: height at
    // +5, width at +7. Writing the bound as at + 1 < size keeps an empty vector from wrapping
    // around, as size() - 1 would.
    for (std::size_t at = 0; at + 1 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) return at;
    }
    // Marks the test as failed yet lets it run on, so the 0 returned here is a filler and not a
    // found position.
    ADD_FAILURE() << "no frame header";
    return 0;
}

// Overwrites size bytes in place, highest byte first; the caller must see to it that at + size
// lies within the vector. For example 5000 in 2 bytes becomes 13 88, and 60000 in 4 bytes becomes
// 00 00 EA 60.
void put_big_endian(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = (value >> (8 * (size - 1 - i))) & 0xFF;
}

// The texture's pixel as 0xRRGGBBAA.
std::uint32_t texel(Texture* texture, int x, int y) {
    const auto& p = engine::texture_pixels(texture);
    // Four bytes a texel, rows packed without padding. The cast comes first so that the product is
    // worked out in size_t.
    std::size_t at = (static_cast<std::size_t>(y) * texture->width + x) * 4;
    // The first byte is widened to unsigned before its shift, since a value of 128 or more shifted
    // by 24 does not fit a signed int.
    return std::uint32_t{p[at]} << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3];
}

}  // namespace

TEST(ImageHeader, ReadsTheSizeOfPngAndJpegWithoutDecoding) {
    // The 24 bytes a size needs: 8 of signature, 4 of chunk length (13), the chunk name, then
    // width 0x0000EA60 = 60000 and height 0x00000100 = 256. No pixel data follows, so an answer
    // cannot come from decoding.
    const Bytes png_start = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13,
                             'I',  'H', 'D', 'R', 0,    0,    0xEA, 0x60, 0, 0, 0x01, 0x00};
    Bytes wrong_chunk = png_start;
    wrong_chunk[12] = 'X';
    const Bytes jpeg = jpeg_fixture();
    ASSERT_GT(jpeg.size(), 200u);
    // Huffman tables (C4) are no frame header; fill bytes may stand before a marker.
    const Bytes tables_then_progressive = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x03, 0x00,
                                           0xFF, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x01,
                                           0x2C, 0x02, 0x58, 0x03, 0x01, 0x22, 0x00};
    // A start-of-scan marker (DA) comes where a frame header should have been, so no size has been
    // given by then.
    const Bytes scan_before_frame = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08,
                                     0x01, 0x01, 0x00, 0x00, 0x3F, 0x00};
    // The segment claims 0x11 = 17 bytes but ends after the precision and the first byte of the
    // height.
    const Bytes cut_frame = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00};
    struct Case {
        const char* name;
        Bytes bytes;
        bool found;
        ImageFormat format;
        std::uint32_t width, height;
    };
    // Where found is false, the format and sizes are fillers that are not compared. In the
    // progressive frame the height comes first: 0x012C = 300, then 0x0258 = 600 for the width. The
    // PNG cut to 20 bytes still has its width but has lost its height.
    const Case cases[] = {
        {"PNG", png_start, true, ImageFormat::png, 60000, 256},
        {"PNG without IHDR first", wrong_chunk, false, ImageFormat::png, 0, 0},
        {"PNG cut short", Bytes(png_start.begin(), png_start.begin() + 20), false, ImageFormat::png,
         0, 0},
        {"JPEG", jpeg, true, ImageFormat::jpeg, 16, 8},
        {"JPEG, tables then progressive frame", tables_then_progressive, true, ImageFormat::jpeg,
         600, 300},
        {"JPEG with a scan before any frame", scan_before_frame, false, ImageFormat::jpeg, 0, 0},
        {"JPEG frame header cut short", cut_frame, false, ImageFormat::jpeg, 0, 0},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, false, ImageFormat::png, 0, 0},
        {"nothing", {}, false, ImageFormat::png, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the case named "nothing" the size is 0 and data() may be null, so the reader must
        // look at the size before the bytes.
        auto header = read_image_header(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(header.has_value(), c.found);
        if (!header) continue;
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

// Writes good, damaged and mislabelled files to a temporary folder, loads them all in one headless
// run with the log going to a file, then checks each texture against its row and the log for the
// reason of each fallback.
TEST(EngineTexture, LoadsPicturesAndFallsBackToTheDefaultTexture) {
    harness::TempDir dir;
    const std::string folder = dir.path();
    ASSERT_TRUE(fixture::write_png(
        folder + "tiny.png", 3, 2,
        {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00000000, 0xFFFFFFFF, 0xFF102030}));
    // A PNG whose header claims 60000 x 60000: decoding it would take gigabytes.
    Bytes huge = read_bytes(folder + "tiny.png");
    // Width and height are at bytes 16 and 20 of a PNG. The chunk's checksum is left as it was,
    // and the log is still expected to name the claimed size.
    put_big_endian(huge, 16, 60000, 4);
    put_big_endian(huge, 20, 60000, 4);
    write_bytes(folder + "huge.png", huge);
    Bytes jpeg = jpeg_fixture();
    write_bytes(folder + "photo.jpg", jpeg);
    // Seven bytes past the marker's start: 2 of marker, 2 of length, 1 of precision and 2 of
    // height. The height stays 8, hence "claims 5000 x 8" in the log.
    put_big_endian(jpeg, frame_header_at(jpeg) + 7, 5000, 2);  // the frame header's width
    write_bytes(folder + "wide.jpg", jpeg);
    Bytes cut = read_bytes(folder + "tiny.png");
    // Signature and IHDR chunk take 33 bytes, so 40 keep a sound header of 3 x 2 and lose the
    // picture data: the size check passes and the decoder is what fails.
    cut.resize(40);
    write_bytes(folder + "cut.png", cut);
    write_bytes(folder + "text.png", {'h', 'e', 'l', 'l', 'o'});
    // PNG bytes under a JPEG name must load without a log line, so the content decides the format
    // and not the extension.
    write_bytes(folder + "png_named.jpg", read_bytes(folder + "tiny.png"));

    struct Case {
        const char* file;
        int width, height;
        std::uint32_t first_texel;  // 0xRRGGBBAA
        const char* logged;         // in the log line, or nothing logged
    };
    // The 16 x 16 rows expect the default texture, whose first texel is white with alpha 0. The 0
    // for photo.jpg is not compared, as JPEG does not keep colours exactly.
    const Case cases[] = {
        {"tiny.png", 3, 2, 0xFF0000FF, nullptr},
        {"png_named.jpg", 3, 2, 0xFF0000FF, nullptr},
        {"photo.jpg", 16, 8, 0, nullptr},
        {"huge.png", 16, 16, 0xFFFFFF00, "claims 60000 x 60000"},
        {"wide.jpg", 16, 16, 0xFFFFFF00, "claims 5000 x 8"},
        {"cut.png", 16, 16, 0xFFFFFF00, "cannot be decoded"},
        {"text.png", 16, 16, 0xFFFFFF00, "neither a PNG nor a JPEG"},
        {"missing.png", 16, 16, 0xFFFFFF00, "is missing"},
    };
    // Filled in the order of cases, so that loaded[i] belongs to cases[i]; the fixed indexes 0 and
    // 2 further down rely on that order too.
    std::vector<Texture*> loaded;
    // Logging has to be set up before the run, because the loads happen inside it.
    engine::set_log_file(folder + "log.txt");
    engine::set_logging(true);
    render_fixture::Run run;
    run.load = [&] {
        for (const Case& c : cases)
            loaded.push_back(engine::texture_load(folder + c.file));
    };
    ASSERT_TRUE(run_headless(run));
    const std::string log = harness::read_file(folder + "log.txt");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        ASSERT_NE(loaded[i], nullptr);
        EXPECT_EQ(loaded[i]->width, c.width);
        EXPECT_EQ(loaded[i]->height, c.height);
        if (std::string(c.file) != "photo.jpg") {
            EXPECT_EQ(texel(loaded[i], 0, 0), c.first_texel);
        }
        // The full path is looked for, so a picture that loads well must not be mentioned in the
        // log at all.
        bool named = log.find(folder + c.file) != std::string::npos;
        EXPECT_EQ(named, c.logged != nullptr);
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
    }
    // The fixture's colours are ARGB and texel() gives RGBA: 0x800000FF, half-clear blue, reads
    // back as 0x0000FF80.
    EXPECT_EQ(texel(loaded[0], 2, 0), 0x0000FF80u);
    EXPECT_EQ(texel(loaded[0], 2, 1), 0x102030FFu);
    std::uint32_t photo = texel(loaded[2], 8, 4);  // 40, 120, 200 through JPEG's losses
    EXPECT_NEAR(static_cast<int>(photo >> 24), 40, 6);
    EXPECT_NEAR(static_cast<int>(photo >> 16 & 0xFF), 120, 6);
    EXPECT_NEAR(static_cast<int>(photo >> 8 & 0xFF), 200, 6);
    for (Texture* texture : loaded)
        engine::texture_delete(texture);
}

TEST(EngineTexture, ScreenshotLoadsBackWithTheWindowsPixels) {
    harness::TempDir dir;
    const std::string shot = dir.path() + "shot.png";
    render_fixture::Run run;
    // Drawing coordinates span 1024 x 768, so this window shows them at a sixteenth: the 512 x 384
    // rectangles below cover 32 x 24 pixels each.
    run.window_w = 64;
    run.window_h = 48;
    run.draw = [] {
        engine::fill_rect(0, 0, 512, 384, 0x336699, 255);
        engine::fill_rect(512, 384, 512, 384, 0xFFFFFF, 128);
    };
    ASSERT_TRUE(run_headless(run));
    ASSERT_TRUE(engine::headless::screenshot(shot));
    // One point in the opaque rectangle, one in the half-white one and one in neither. Their
    // pixels are noted before the second run, which brings up a screen of its own.
    const std::pair<int, int> points[] = {{5, 5}, {40, 30}, {40, 5}};
    std::vector<std::uint32_t> shown;
    for (auto [x, y] : points)
        shown.push_back(engine::headless::pixel(x, y));
    EXPECT_EQ(shown[0] & 0xFFFFFF, 0x336699u);
    Texture* loaded = nullptr;
    render_fixture::Run second;
    second.load = [&] { loaded = engine::texture_load(shot); };
    ASSERT_TRUE(run_headless(second));
    ASSERT_EQ(loaded->width, 64);
    ASSERT_EQ(loaded->height, 48);
    for (std::size_t i = 0; i < std::size(points); ++i) {
        auto [x, y] = points[i];
        // The screen's top byte is dropped and full alpha put at the low end: 0x336699 must load
        // back as 0x336699FF.
        EXPECT_EQ(texel(loaded, x, y), (shown[i] & 0xFFFFFF) << 8 | 0xFF) << x << ", " << y;
    }
    engine::texture_delete(loaded);
}

TEST(EngineTexture, BlankAndPixelTexturesKeepTheirPixelsAndOutliveTheScreen) {
    const std::uint8_t rgba[8] = {1, 2, 3, 4, 250, 251, 252, 253};
    Texture* blank = nullptr;
    Texture* from_pixels = nullptr;
    render_fixture::Run first;
    first.load = [&] {
        blank = engine::texture_blank(3, 5, 0x80FF4010);
        from_pixels = engine::texture_from_pixels(2, 1, rgba);
    };
    ASSERT_TRUE(run_headless(first));
    // The run is over by now, so these checks also show that size and pixels can be read without
    // its screen.
    EXPECT_EQ(blank->width, 3);
    EXPECT_EQ(blank->height, 5);
    EXPECT_EQ(texel(blank, 2, 4), 0xFF401080u);
    EXPECT_EQ(texel(from_pixels, 1, 0), 0xFAFBFCFDu);
    // A texture made for the first screen still draws on the next one.
    render_fixture::Run second;
    second.draw = [&] {
        engine::Sprite sprite;
        sprite.w = 100;
        sprite.h = 100;
        engine::draw_sprite(blank, sprite);
    };
    ASSERT_TRUE(run_headless(second));
    // Red FF, green 40 and blue 10 at alpha 0x80 over black come to about half each: 80, 20 and
    // 08.
    EXPECT_TRUE(render_fixture::pixel_is(50, 50, 0x802008));
    engine::texture_delete(blank);
    engine::texture_delete(from_pixels);
}

// What the first bytes of a picture file already say, before the file is read whole.
TEST(PictureHead, RefusesWhatIsNoPictureOrTooLargeAndLeavesALateJpegSizeToTheDecoder) {
    const Bytes png_start = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13,
                             'I',  'H', 'D', 'R', 0,    0,    0xEA, 0x60, 0, 0, 0x01, 0x00};
    Bytes small_png = png_start;
    // Replaces the width of 60000, giving 640 x 256, so that the size is all that separates this
    // accepted head from the refused one.
    put_big_endian(small_png, 16, 640, 4);
    const Bytes jpeg = jpeg_fixture();
    // Ends just before the FF C0 marker: plainly a JPEG, but with no size yet, which must not
    // count as a problem.
    const Bytes jpeg_before_frame(jpeg.begin(), jpeg.begin() + frame_header_at(jpeg));
    const struct {
        const char* name;
        Bytes head;
        const char* problem;  // nullptr: it may be a picture
    } cases[] = {
        {"zeros", Bytes(4096, 0), "is neither a PNG nor a JPEG picture"},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "is neither a PNG nor a JPEG picture"},
        {"PNG signature only", Bytes(png_start.begin(), png_start.begin() + 8),
         "is neither a PNG nor a JPEG picture"},
        {"PNG too wide", png_start, "claims 60000 x 256 pixels"},
        {"PNG", small_png, nullptr},
        {"JPEG", jpeg, nullptr},
        {"JPEG whose frame comes after the head", jpeg_before_frame, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view does not own its bytes; they stay in c.head, which outlives the call.
        const std::optional<std::string> problem = engine::detail::picture_head_problem(
            std::string_view(reinterpret_cast<const char*>(c.head.data()), c.head.size()));
        ASSERT_EQ(problem.has_value(), c.problem != nullptr) << problem.value_or("");
        if (problem) EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
}
