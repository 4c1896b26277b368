#pragma once
// What the menus and the diary's own drawing share: the diary sets itself up afresh on the
// first frame after it was opened, and its button asks it to start the shown chapter.
namespace frontend {

extern bool diary_initialised;    // cleared by open_diary
extern bool diary_start_request;  // raised by the button, read and cleared by the diary

// The click of the diary's button "btn_13a".
void diary_continue();

}  // namespace frontend
