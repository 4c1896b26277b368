/*
 * Runs the complete program inside the test process against a throwaway application-data folder,
 * so a test's profiles and options never mix with a real user's. Construction puts that folder
 * into the options; run() adds the frame callback, enables the headless backend with those options
 * and then enters main_program, so changes made through options() have to come before it. Scripts
 * and frame counts both become such a callback, which returns whether to go on. The free functions
 * prepare and read files around a run.
 */
#include "harness/headless_game.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/main_program.h"
#include "script.h"

namespace harness {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillmoor-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the string itself, so pattern can serve as the
    // path afterwards.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create " << pattern;
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Gives the owner's rights back first, since a test may have made the folder read-only and its
    // entries could not be deleted then. The error_code overloads keep exceptions out of the
    // destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

HeadlessGame::HeadlessGame() { options_.app_data_dir = app_data_.path(); }

std::string HeadlessGame::user_folder() const {
    return app::user_folder_under(app_data_.path());
}

int HeadlessGame::run(std::function<bool(long frame)> on_frame) {
    options_.on_frame = std::move(on_frame);
    engine::headless::enable(options_);
    return app::main_program();
}

int HeadlessGame::run_script(const std::string& script, const std::string& shot_folder) {
    play::ParseResult parsed = play::parse_script(script);
    EXPECT_EQ(parsed.error, "");
    play::Driver driver(parsed.commands, shot_folder);
    int code = run([&](long frame) { return driver.feed(frame); });
    for (const std::string& failure : driver.failures()) ADD_FAILURE() << failure;
    return code;
}

int HeadlessGame::run_frames(long count) {
    return run([count](long frame) { return frame < count; });
}

std::string mirror_data_folder(const TempDir& program, const std::vector<std::string>& left_out) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(QUILLMOOR_BUILD_DIR) / "data";
    const fs::path target = fs::path(program.path()) / "data";
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            // The iterator gives a folder before its contents, so the parent exists by the time a
            // file is linked into it.
            fs::create_directories(target / relative);
        } else if (std::find(left_out.begin(), left_out.end(), relative.string()) ==
                   left_out.end()) {
            fs::create_symlink(entry.path(), target / relative);
        }
    }
    return program.path();
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

void write_file(const std::string& path, const std::string& contents) {
    // Written over a link into the build's data folder, the file would replace the build's.
    std::error_code ignored;
    if (std::filesystem::is_symlink(path, ignored)) std::filesystem::remove(path, ignored);
    std::ofstream(path, std::ios::binary) << contents;
}

}  // namespace harness
