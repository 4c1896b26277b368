// The image library: lookup by name, the image-set loaders and the folder listing.
#include "resources/images.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "core/paths.h"
#include "engine/texture.h"
#include "harness/headless_game.h"
#include "png_fixture.h"
#include "resources/file_list.h"

namespace fs = std::filesystem;
using resources::TAsphyreImages;

namespace {

// Builds a library whose entries have no texture, which is enough for lookups. An entry's index
// equals its position in names.
TAsphyreImages library_of(const std::vector<std::string>& names) {
    TAsphyreImages library;
    for (const std::string& name : names)
        library.AddImage({name, nullptr});
    return library;
}

// Both the stored names and the keys are cut to sixteen characters, so a longer key finds the same
// entry as its first sixteen.
TEST(ImageLookup, NamesAreFoundWhateverTheirCaseAndUnderSixteenCharacters) {
    TAsphyreImages library = library_of({"zeta", "Button_OK", "abcdefghijklmnopqrst", "a_b", "A"});
    EXPECT_EQ(library.Item(2)->name, "abcdefghijklmnop");
    const std::vector<std::pair<std::string, int>> cases = {
        {"button_ok", 1},
        {"BUTTON_ok", 1},
        {"ZETA", 0},
        {"a", 4},
        {"A_B", 3},
        {"abcdefghijklmnop", 2},
        {"ABCDEFGHIJKLMNOPqrst", 2},
        {"abcdefghijklmnox", -1},
        {"abcdefghijklmno", -1},
        {"button_o", -1},
        {"button_ok ", -1},
        {"", -1},
    };
    // Beyond that cut the whole name has to match: fifteen of the sixteen letters, a missing last
    // letter or a trailing space all give -1.
    for (const auto& [key, index] : cases)
        EXPECT_EQ(library.IndexOf(key), index) << key;
    EXPECT_EQ(library.Find("Zeta"), library.Item(0));
    EXPECT_EQ(library.Find("omega"), nullptr);
}

TEST(ImageLookup, OtherBytesCompareByValue) {
    // '_' lies between the capitals and the small letters, '~' above them both.
    TAsphyreImages library = library_of({"b", "_", "~", "B_", "Bz", "b~", "\xe9t\xe9", "1"});
    // Sorting and searching have to fold case the same way. '_' sorts after 'Z' but before 'a', so
    // folding up in one and down in the other would lose names such as "B_" beside "Bz".
    for (int i = 0; i < library.Count(); ++i) {
        EXPECT_EQ(library.IndexOf(library.Item(i)->name), i) << library.Item(i)->name;
    }
    // The bytes 0xC9 and 0xE9 differ by 0x20, just as ASCII capitals and small letters do, so
    // folding by that bit alone would match them wrongly.
    EXPECT_EQ(library.IndexOf("\xc9T\xc9"), -1) << "only ASCII letters fold";
}

TEST(ImageLookup, DeleteAndClearResortBeforeTheNextLookup) {
    std::vector<std::string> names;
    // 7919 and 300 share no factor, so the products modulo 300 give each number once, in scattered
    // order: item0, item119, item238, item57 and so on. The names are therefore unique and
    // unsorted.
    for (int i = 0; i < 300; ++i)
        names.push_back("item" + std::to_string(i * 7919 % 300));
    TAsphyreImages library = library_of(names);
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(library.IndexOf(names[i]), static_cast<int>(i));
    // Delete every entry at an even position; the later ones move down.
    for (int i = static_cast<int>(names.size()) - 2; i >= 0; i -= 2)
        library.Delete(i);
    // Indices just outside the list, on either side, must be ignored; the count after them is
    // still 150.
    library.Delete(-1);
    library.Delete(library.Count());
    ASSERT_EQ(library.Count(), 150);
    for (size_t i = 0; i < names.size(); ++i) {
        // With the even positions gone, an odd one moves down to half its value: the name at 5
        // loses 0, 2 and 4 before it and ends at 2.
        int expected = i % 2 == 1 ? static_cast<int>(i / 2) : -1;
        EXPECT_EQ(library.IndexOf(names[i]), expected) << names[i];
    }
    library.Clear();
    EXPECT_EQ(library.Count(), 0);
    // Looks up a name that was present before Clear, so an index left over from the old contents
    // would show here.
    EXPECT_EQ(library.IndexOf(names[1]), -1);
    EXPECT_EQ(library.AddImage({names[1], nullptr}), 0);
    EXPECT_EQ(library.IndexOf(names[1]), 0);
    EXPECT_EQ(library.Item(1), nullptr);
}

struct StripCase {
    const char* name;
    const char* expected;
};

// A dot counts as the start of an extension if no slash or backslash follows it, which keeps
// folders such as dir.v2 whole.
TEST(FileList, StripExtensionRemovesOnlyTheLastExtension) {
    const std::vector<StripCase> cases = {
        {"a.b.png", "a.b"},
        {"noext", "noext"},
        {"picture.PNG", "picture"},
        {"trailing.", "trailing"},
        {".hidden", ""},
        {"dir/file.png", "dir/file"},
        {"dir.v2/file", "dir.v2/file"},
        {"dir.v2\\file", "dir.v2\\file"},
        {"", ""},
    };
    for (const StripCase& c : cases)
        EXPECT_EQ(resources::StripExtension(c.name), c.expected);
}

void touch(const std::string& path) {
    // Opening the stream creates the empty file, and the temporary closes it at the end of the
    // statement.
    std::ofstream(path, std::ios::binary);
}

// Copies as many names as count says, so whatever the list holds beyond that does not enter the
// comparison.
std::vector<std::string> names_of(const resources::TF_list& list) {
    return {list.names.begin(), list.names.begin() + list.count};
}

// The order follows from comparing capitals: '_' comes after 'N', so _under.png is last, and '.'
// comes before '2', so A.png precedes a2.png. The mask *.* also takes names without a dot, while
// the folder sub.d is left out.
TEST(FileList, ListsFilesOnlyInCaseInsensitiveOrder) {
    harness::TempDir dir;
    for (const char* name : {"b.png", "a2.png", "C.PNG", "A.png", "noext", "_under.png"}) {
        touch(dir.path() + name);
    }
    fs::create_directory(dir.path() + "sub.d");
    EXPECT_EQ(
        names_of(resources::ListFiles(dir.path() + "*.*")),
        (std::vector<std::string>{"A.png", "a2.png", "b.png", "C.PNG", "noext", "_under.png"}));
    EXPECT_EQ(resources::ListFiles(dir.path() + "missing/*.*").count, 0);
}

// The names come back without their extension. "cfg" has no dot and "old.cfg.bak" does not end in
// .cfg, so neither fits the mask.
TEST(FileList, ListFileNamesMatchesTheMaskRegardlessOfCase) {
    harness::TempDir dir;
    for (const char* name : {"Mira.cfg", "ann.CFG", "notes.txt", "cfg", "old.cfg.bak"}) {
        touch(dir.path() + name);
    }
    fs::create_directory(dir.path() + "Mira-data");
    EXPECT_EQ(names_of(resources::ListFileNames(dir.path() + "*.cfg")),
              (std::vector<std::string>{"ann", "Mira"}));
}

TEST(FileList, AFolderOfMoreThan1025FilesKeepsTheFirst1025) {
    harness::TempDir dir;
    // Creates 1030 files from the highest number down, so keeping them in creation order would
    // give the wrong ones. The limit has to keep the first 1025 by name, f0000 to f1024.
    for (int i = 1029; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d.png", i);
        touch(dir.path() + name);
    }
    resources::TF_list list = resources::ListFiles(dir.path() + "*.*");
    ASSERT_EQ(list.count, 1025);
    EXPECT_EQ(list.names[0], "f0000.png");
    EXPECT_EQ(list.names[1024], "f1024.png");
}

// A data folder with a shared set, two scenes, the splash and the preview pictures.
class ImageSets : public testing::Test {
protected:
    void SetUp() override {
        // The loaders find their files through this global, so it must point at the temporary
        // folder before the first load. The pictures have different sizes where a test needs to
        // tell which file was loaded.
        core::data_folder = data_.path();
        const std::string images = data_.path() + "images/";
        for (const char* folder : {"", "splash/", "preview/", "scene1/", "scene2/"}) {
            fs::create_directories(images + folder);
        }
        picture(images + "splash/logo.png", 3, 2);
        picture(images + "shared1.png", 4, 5);
        picture(images + "Shared2.png", 6, 7);
        picture(images + "a_very_long_picture_name.png", 1, 1);
        picture(images + "scene1/s1a.png", 2, 2);
        picture(images + "scene1/S1B.png", 2, 2);
        picture(images + "scene2/s2a.png", 8, 9);
        picture(images + "preview/p1.png", 5, 5);
    }

    static void picture(const std::string& path, int w, int h) {
        ASSERT_TRUE(fixture::write_png(path, w, h, 0xFF808080));
    }

    // Lists the names in library order, since the tests check positions as well as contents.
    static std::vector<std::string> main_names() {
        std::vector<std::string> names;
        for (int i = 0; i < resources::images_main.Count(); ++i) {
            names.push_back(resources::images_main.Item(i)->name);
        }
        return names;
    }

    // Every loader asks for a zero time step on the next frame.
    template <typename Load>
    static void load(Load loader) {
        // Clearing the flag first proves that this loader raised it, not an earlier one.
        core::skip_frame_time = false;
        loader();
        EXPECT_TRUE(core::skip_frame_time);
    }

    harness::TempDir data_;
};

TEST_F(ImageSets, TheSceneSwapKeepsTheSharedSet) {
    using resources::images_main;
    load(resources::LoadSplashImages);
    EXPECT_EQ(main_names(), std::vector<std::string>{"logo"});

    load(resources::LoadCommonImages);
    EXPECT_EQ(main_names(), (std::vector<std::string>{"a_very_long_pict", "shared1", "Shared2"}));
    // The base is the number of shared pictures and the index of the first scene picture. A scene
    // change drops what lies from there on.
    EXPECT_EQ(resources::images_scene_base, 3);
    EXPECT_EQ(images_main.IndexOf("s1a"), -1) << "scene folders are not shared";

    load([] { resources::LoadSceneImages("scene1"); });
    EXPECT_EQ(main_names(),
              (std::vector<std::string>{"a_very_long_pict", "shared1", "Shared2", "s1a", "S1B"}));

    load([] { resources::LoadSceneImages("scene2"); });
    EXPECT_EQ(images_main.IndexOf("s1a"), -1);
    EXPECT_EQ(images_main.IndexOf("s1b"), -1);
    // The new scene starts at index 3 again, where s1a was, while the shared entries keep their
    // indices.
    EXPECT_EQ(images_main.IndexOf("S2A"), 3);
    EXPECT_EQ(images_main.IndexOf("shared2"), 2);
    EXPECT_EQ(images_main.IndexOf("A_VERY_LONG_PICT"), 0);
    EXPECT_EQ(resources::images_scene_base, 3);

    const engine::Texture* texture = images_main.Find("s2a")->texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(texture->height, 9);
}

TEST_F(ImageSets, PreviewsLoadIntoTheirOwnLibrary) {
    load(resources::LoadCommonImages);
    load([] { resources::LoadSceneImages("scene1"); });
    // The first call goes through load() and has to raise the flag; the repeated one is made
    // directly, because load() would demand that of it too.
    load(resources::LoadPreviewImages);
    // The diary opening again keeps them, without a load.
    resources::LoadPreviewImages();
    EXPECT_EQ(resources::images_preview.Count(), 1) << "kept, not appended";
    EXPECT_EQ(resources::images_preview.IndexOf("P1"), 0);
    // Loading previews must leave the main library current and untouched, with its three shared
    // and two scene pictures.
    EXPECT_EQ(resources::images_current, &resources::images_main);
    EXPECT_EQ(resources::images_scene_base, 3);
    EXPECT_EQ(resources::images_main.Count(), 5);
}

TEST_F(ImageSets, LoadImageNamesAnEntryAfterItsFileUnlessNamed) {
    TAsphyreImages library;
    // The dots in the folder and inside the file name check that just the last part of the path,
    // less its last extension, becomes the name.
    const std::string folder = data_.path() + "pics.v2/";
    fs::create_directories(folder);
    picture(folder + "door.open.png", 2, 3);
    EXPECT_EQ(library.LoadImage(folder + "door.open.png", ""), 0);
    // Loading the same file again adds a second entry. A given name is used as it is, apart from
    // the cut to sixteen characters.
    EXPECT_EQ(library.LoadImage(folder + "door.open.png", "Door_Open_Wide_Left"), 1);
    EXPECT_EQ(library.Item(0)->name, "door.open");
    EXPECT_EQ(library.Item(1)->name, "Door_Open_Wide_L");
    EXPECT_EQ(library.Item(0)->texture->height, 3);
    library.Clear();
}

}  // namespace
