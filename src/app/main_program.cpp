/*
 * Takes the program from its start options to an exit code. run_program finds the data, prepares
 * the per-user folders, sets up the engine and hands over to engine::start. A RequiredDataError
 * thrown by one of these steps, or a failed start, goes through fail and becomes code 1.
 * main_program releases images and sounds after either outcome.
 */
#include "app/main_program.h"

#include <cstdio>
#include <filesystem>

#include "app/callbacks.h"
#include "app/data_lookup.h"
#include "app/desktop.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/required_data.h"
#include "core/safe_file.h"
#include "engine/app.h"
#include "engine/screen.h"
#include "level/save_folder.h"
#include "player/options_file.h"
#include "resources/images.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace app {

namespace {

const char* const company_folder = "Corvalune Games";
// Fixed: the folder does not follow the translated title.
const char* const game_folder = "Quillmoor";

void create_if_missing(const std::string& path) {
    if (!engine::file_exists(path)) engine::dir_create(path);
}

// The per-user application-data directory, or the folder given for it.
std::string application_data(const StartOptions& start) {
    // With no folder given, the platform's own directory is used and nothing is created here.
    if (start.user_dir.empty()) return engine::app_data_dir();
    std::error_code ignored;
    // The error is dropped because prepare_user_folders tests the folders for writing and reports
    // the failure with a clear message.
    std::filesystem::create_directories(start.user_dir, ignored);
    // user_folder_under joins by plain concatenation, so the separator must be there: "play"
    // becomes "play/", while "play/" stays as it is.
    return start.user_dir.back() == '/' ? start.user_dir : start.user_dir + "/";
}

void prepare_user_folders(const std::string& base) {
    // Parents come before children, one level at a time.
    create_if_missing(base + company_folder);
    create_if_missing(base + company_folder + "/" + game_folder);
    core::user_folder = user_folder_under(base);
    create_if_missing(core::user_folder + "Config");
    create_if_missing(core::user_folder + "Players");
    for (const std::string& folder :
         {core::user_folder, core::user_folder + "Config", core::user_folder + "Players"}) {
        // create_if_missing reports nothing, so this is where a folder that could not be made is
        // noticed.
        if (!engine::dir_writable(folder)) {
            throw core::RequiredDataError("The per-user folder cannot be created or written: " +
                                          folder);
        }
        // What a write cut short by a crash left behind.
        core::remove_temporary_files(folder);
    }
    // Saves cut short are finished or undone before anything reads a profile.
    level::finish_interrupted_saves();
    // Defaults are written only when there is no options file, which leaves an existing player's
    // choices alone.
    if (!engine::file_exists(core::user_folder + "Config/options.cfg") &&
        !player::write_default_options(core::user_folder)) {
        throw core::RequiredDataError("The options file cannot be written: " + core::user_folder +
                                      "Config/options.cfg");
    }
    // Set last, when the folder is known to exist and to be writable.
    engine::set_log_file(core::user_folder + "log.txt");
}

void load_title(const StartOptions& start) {
    // Set before anything else reads from core::data_folder; the title below is the first to do
    // so.
    core::data_folder = find_data_folder(start.data_dir, engine::program_dir());
    std::string strings = core::data_folder + "text/strings.cfg";
    if (!resources::loc_strings.LoadFromFile(strings)) {
        core::required_data_missing("A required data file is missing or unreadable", strings);
    }
    core::game_title = resources::loc_strings.Get("title");
}

void choose_screen_mode(const StartOptions& start) {
    player::read_screen_option(core::user_folder);
    // Comes after the options file is read, so that the command line wins. Without the switch,
    // full_screen is empty and the saved choice stands.
    if (start.full_screen) player::windowed = *start.full_screen ? 0 : 1;
    if (player::windowed == 1) {
        engine::set_screen_options(1024, 768, 0, false, true);
    } else {
        // With vertical sync as well: without it a full screen only draws needless frames.
        engine::set_screen_options(engine::desktop_width(), engine::desktop_height(), 0, true,
                                   true);
    }
}

// Can run before prepare_user_folders has set the log file, so standard error gets the message in
// any case.
int fail(const std::string& message) {
    std::fprintf(stderr, "quillmoor: %s\n", message.c_str());
    engine::log_line(message);
    engine::set_logging(true);
    return 1;
}

int run_program(const StartOptions& start) {
    try {
        core::randomize();
        engine::set_utf8(true);
        engine::set_auto_pause(false);
        // Done before the per-user folders are prepared, so a run without its data stops before
        // creating them.
        load_title(start);
        engine::set_caption(core::game_title);
        prepare_user_folders(application_data(start));
        prepare_desktop();
        engine::set_logical_size(core::screen_width, core::screen_height);
        register_callbacks();
        engine::set_logging(true);
        // Needs core::user_folder and its options file, and must precede engine::start, which
        // opens the screen.
        choose_screen_mode(start);
        if (!engine::start()) return fail(engine::last_error());
        return 0;
    } catch (const core::RequiredDataError& error) {
        return fail(error.what());
    }
}

}  // namespace

std::string user_folder_under(const std::string& app_data) {
    return app_data + company_folder + "/" + game_folder + "/";
}

int main_program(const StartOptions& start) {
    // Set first, so that the echo already covers the log lines of the preparation.
    engine::set_log_echo(start.verbose);
    const int code = run_program(start);
    resources::ReleaseImages();
    resources::sounds.ReleaseSounds();
    return code;
}

}  // namespace app
