#include "level/save_folder.h"

#include <cstdio>
#include <filesystem>

#include "core/notices.h"
#include "core/paths.h"
#include "core/safe_file.h"
#include "engine/app.h"
#include "player/profile.h"
#include "player/profile_name.h"

namespace level {

namespace {

constexpr std::string_view staged_suffix = ".new";
// Lists the files of a save whose renames have begun; not a name a scene's file can have.
constexpr std::string_view unit_list_name = "saving.list";
// How the list names the profile file beside the save folder.
constexpr std::string_view folder_above = "../";
constexpr std::string_view save_folder_end = "-data/";

StageWriter stage_writer = nullptr;
int steps_before_stop = -1;
bool stopped = false;  // the save in progress was stopped as if killed: nothing is tidied

// Counts down the steps a test lets a save take; false once the save is to stop.
bool next_step() {
    if (steps_before_stop < 0) return true;
    if (steps_before_stop-- > 0) return true;
    stopped = true;
    return false;
}

bool stage(const std::string& path, const std::string& contents) {
    StageWriter writer = stage_writer ? stage_writer : core::write_file_atomically;
    return writer(path, contents);
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string folder_of(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string name_of(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string staged_path(const std::string& path) {
    return core::path_with_suffix(path, staged_suffix);
}

// "Players/<name>.cfg" beside the save folder "Players/<name>-data/"; nothing beside a folder
// of another kind.
std::optional<std::string> profile_beside(const std::string& folder) {
    if (!ends_with(folder, save_folder_end)) return std::nullopt;
    const std::string base = folder.substr(0, folder.size() - save_folder_end.size());
    if (!player::plain_profile_name(name_of(base))) return std::nullopt;
    return base + ".cfg";
}

// A file by its name when it lies in the list's folder, the profile beside it by "../".
std::string listed_name(const std::string& list_folder, const std::string& path) {
    const std::string name = name_of(path);
    return folder_of(path) == list_folder ? name : std::string(folder_above) + name;
}

// The path a line of the list names; nothing for a line that names no file of the unit.
std::optional<std::string> listed_path(const std::string& folder, const std::string& name) {
    if (name.starts_with(folder_above)) {
        const std::optional<std::string> profile = profile_beside(folder);
        if (profile && name == std::string(folder_above) + name_of(*profile)) return profile;
        return std::nullopt;
    }
    if (name.empty() || !usable_in_file_name(name)) return std::nullopt;
    return folder + name;
}

void remove_staged(const std::vector<SaveFile>& files, size_t count) {
    for (size_t i = 0; i < count && i < files.size(); ++i)
        std::remove(staged_path(files[i].path).c_str());
}

bool stage_all(const std::vector<SaveFile>& files) {
    size_t staged = 0;
    while (staged < files.size() && next_step() &&
           stage(staged_path(files[staged].path), files[staged].contents)) {
        ++staged;
    }
    if (staged == files.size()) return true;
    if (stopped) return false;
    remove_staged(files, staged + 1);
    core::report_save_failure(files[staged].kind, files[staged].path);
    return false;
}

// The list is written whole or not at all, so a list that is there names every file.
bool write_unit_list(const std::vector<SaveFile>& files) {
    const std::string folder = folder_of(files.front().path);
    std::string names;
    for (const SaveFile& file : files)
        names += listed_name(folder, file.path) + "\n";
    return core::write_file_atomically(folder + std::string(unit_list_name), names);
}

// Renames what an interrupted save had staged of the files on its list.
void finish_listed_save(const std::string& folder) {
    const std::string list_path = folder + std::string(unit_list_name);
    std::optional<std::string> list = core::read_whole_file(list_path);
    if (!list) return;
    size_t start = 0;
    while (start < list->size()) {
        size_t end = list->find('\n', start);
        if (end == std::string::npos) end = list->size();
        const std::optional<std::string> path =
            listed_path(folder, list->substr(start, end - start));
        start = end + 1;
        if (path && engine::file_exists(staged_path(*path)))
            std::rename(staged_path(*path).c_str(), path->c_str());
    }
    std::remove(list_path.c_str());
}

void remove_staged_and_temporary_files(const std::string& folder) {
    core::remove_temporary_files(folder);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (ends_with(name, staged_suffix) && !entry.is_directory(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

std::string data_levels_folder() {
    return core::data_folder + "levels/";
}

std::optional<std::string> save_folder() {
    if (!player::plain_profile_name(player::profile_name)) return std::nullopt;
    return player::profile_save_folder(player::profile_name);
}

bool usable_in_file_name(std::string_view name) {
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code > 0x7E || c == '/' || c == '\\') return false;
    }
    return true;
}

bool write_save_files(const std::vector<SaveFile>& files) {
    if (files.empty()) return true;
    stopped = false;
    if (!stage_all(files)) return false;
    // One rename cannot be cut in two; several need the list.
    const bool listed = files.size() > 1;
    if (listed && !(next_step() && write_unit_list(files))) {
        if (stopped) return false;
        remove_staged(files, files.size());
        core::report_save_failure(files.front().kind, files.front().path);
        return false;
    }
    bool all_renamed = true;
    for (const SaveFile& file : files) {
        if (!next_step()) return false;
        if (std::rename(staged_path(file.path).c_str(), file.path.c_str()) != 0) {
            std::remove(staged_path(file.path).c_str());
            core::report_save_failure(file.kind, file.path);
            all_renamed = false;
        }
    }
    if (listed && next_step()) {
        std::remove((folder_of(files.front().path) + std::string(unit_list_name)).c_str());
    }
    return all_renamed;
}

bool ensure_folder(const std::string& folder) {
    if (!engine::file_exists(folder)) engine::dir_create(folder);
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

void remove_stray_temporaries(const std::string& folder) {
    finish_listed_save(folder);
    remove_staged_and_temporary_files(folder);
    if (const std::optional<std::string> profile = profile_beside(folder)) {
        std::remove(staged_path(*profile).c_str());
    }
}

void finish_interrupted_saves() {
    const std::string players = core::user_folder + "Players/";
    std::error_code error;
    std::filesystem::directory_iterator entries(players, error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string folder = players + entry.path().filename().string() + "/";
        // Links are left alone: a save folder is never one.
        if (profile_beside(folder) && entry.is_directory(error) && !entry.is_symlink(error)) {
            remove_stray_temporaries(folder);
        }
    }
    // Profiles staged for saves that never reached their list, whatever folder they had.
    remove_staged_and_temporary_files(players);
}

void set_stage_writer(StageWriter writer) {
    stage_writer = writer;
}

void stop_next_save_after(int steps) {
    steps_before_stop = steps;
}

bool save_cut_short() {
    return stopped;
}

}  // namespace level
