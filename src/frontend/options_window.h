#pragma once
// The options window "wnd_opt": the music and sound bars, full screen and the game's own
// cursor, kept with the active profile's name in the options file.
namespace frontend {

// The options file into the window's controls and the active profile's name, then the
// volumes from the bars. When the file cannot be read whole, the default file replaces it;
// what was read before the fault stays, the rest as it was. False in that case.
bool read_options();
// The controls and the active profile's name into the options file. False when it could
// not be written; the old file then stays whole and the log says so, once.
bool write_options();

void open_options();
// Every frame of the window: the player hears the volumes change while dragging.
void options_frame();
void options_ok();

}  // namespace frontend
