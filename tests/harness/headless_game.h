#pragma once
// Runs the whole program on the headless backend with a fresh per-user folder.
#include <functional>
#include <string>
#include <vector>

#include "engine/headless.h"

namespace harness {

// A temporary folder that is removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }  // ends in '/'

private:
    std::string path_;
};

class HeadlessGame {
public:
    HeadlessGame();
    // The application-data directory the game sees, and the game's own folder inside it.
    const std::string& app_data_dir() const { return app_data_.path(); }
    std::string user_folder() const;
    engine::headless::Options& options() { return options_; }

    // Runs main_program with on_frame called before every frame; returns its exit code.
    int run(std::function<bool(long frame)> on_frame);
    // Runs a headless-player script; screenshots land in shot_folder.
    int run_script(const std::string& script, const std::string& shot_folder = "");
    int run_frames(long count);

private:
    TempDir app_data_;
    engine::headless::Options options_;
};

// Fills program/data/ with links to the build's data folder, less the files named (paths
// relative to data/), and gives the folder to use as the program's.
std::string mirror_data_folder(const TempDir& program,
                               const std::vector<std::string>& left_out = {});

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& contents);

}  // namespace harness
