#pragma once
// The application side of the engine layer: callbacks, the main loop, settings and queries.
// Everything the game knows of SDL, OpenAL and Vorbis goes through src/engine.
#include <string>

namespace engine {

// Event numbers of the callbacks the game registers.
enum AppEvent { EVENT_LOAD = 3, EVENT_DRAW = 4, EVENT_UPDATE = 5, EVENT_EXIT = 6 };

using Procedure = void (*)();
using UpdateProcedure = void (*)(double elapsed_ms);

// Load, draw and exit take no arguments; update receives the milliseconds since the
// previous update.
void register_callback(AppEvent event, Procedure procedure);
void register_update(UpdateProcedure procedure);

// Text is decoded as UTF-8 when on (the default), as Latin-1 bytes otherwise.
void set_utf8(bool on);
// With auto-pause off, update and draw go on while the window is inactive.
void set_auto_pause(bool on);

// Opens the window (or the offscreen screen of the headless backend), runs load once, then
// update and draw every frame until stop() or the window is closed, then exit.
// Returns false when the screen could not be opened; the reason is in last_error().
bool start();
// Ends the main loop after the current frame.
void stop();
const std::string& last_error();

// The per-user application-data directory, ending in a separator.
std::string app_data_dir();
int desktop_width();
int desktop_height();
bool window_active();

// Milliseconds from a high-resolution counter (the virtual clock when headless).
double time_ms();
// The process's CPU time so far, its worker threads' included, in seconds.
double process_cpu_seconds();

// The log file the engine writes its own lines to; set before start.
void set_log_file(const std::string& path);
void set_logging(bool on);
// Also writes every line to standard error, as it is logged.
void set_log_echo(bool on);
// Appends one line to the log file when logging is on.
void log_line(const std::string& text);

bool file_exists(const std::string& path);
// Creates one directory; true when it exists afterwards.
bool dir_create(const std::string& path);
// A folder (not a file of that name) that this user may write in.
bool dir_writable(const std::string& path);
// The folder the running program lies in, ending in a separator.
std::string program_dir();

}  // namespace engine
