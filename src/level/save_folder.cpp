#include "level/save_folder.h"

#include <cstdio>
#include <filesystem>

#include "core/paths.h"
#include "core/safe_file.h"
#include "engine/app.h"
#include "player/profile.h"
#include "player/profile_name.h"

namespace level {

namespace {

constexpr std::string_view staged_suffix = ".new";
constexpr std::string_view temporary_marker = ".tmp";

StageWriter stage_writer = nullptr;
bool failure_logged = false;

bool stage(const std::string& path, const std::string& contents) {
    StageWriter writer = stage_writer ? stage_writer : core::write_file_atomically;
    return writer(path, contents);
}

void log_failure_once(const std::string& path) {
    if (failure_logged) return;
    failure_logged = true;
    engine::log_line("Progress could not be saved: " + path);
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The safe writer's temporaries end in ".tmp" and a process number.
bool is_temporary(std::string_view name) {
    size_t marker = name.rfind(temporary_marker);
    if (marker == std::string_view::npos) return false;
    std::string_view digits = name.substr(marker + temporary_marker.size());
    if (digits.empty()) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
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
    size_t staged = 0;
    while (staged < files.size() &&
           stage(files[staged].path + std::string(staged_suffix), files[staged].contents)) {
        ++staged;
    }
    if (staged < files.size()) {
        for (size_t i = 0; i <= staged; ++i) {
            std::remove((files[i].path + std::string(staged_suffix)).c_str());
        }
        log_failure_once(files[staged].path);
        return false;
    }
    bool all_renamed = true;
    for (const SaveFile& file : files) {
        std::string staged_path = file.path + std::string(staged_suffix);
        if (std::rename(staged_path.c_str(), file.path.c_str()) != 0) {
            std::remove(staged_path.c_str());
            log_failure_once(file.path);
            all_renamed = false;
        }
    }
    return all_renamed;
}

bool ensure_folder(const std::string& folder) {
    if (!engine::file_exists(folder)) engine::dir_create(folder);
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

void remove_stray_temporaries(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (ends_with(name, staged_suffix) || is_temporary(name)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

void set_stage_writer(StageWriter writer) {
    stage_writer = writer;
}

}  // namespace level
