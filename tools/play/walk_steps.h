#pragma once
// What the steps of a walkthrough share: the limits they wait, how they read the screen and
// click, and the plans of the phases after the quest.
#include <string>

#include "scene_view.h"
#include "walkthrough.h"

namespace play {

// Limits in seconds of game time.
constexpr double quick = 5, usual = 15, long_wait = 60;
// The skip button fills in 150 seconds.
constexpr double skip_charge_time = 160;
// Clicks in a search come this far apart, so that none counts as a random click.
constexpr double search_click_gap_ms = 400;

// The main menu is up and opaque, with no diary over it.
bool on_main_menu();
// The mode and the windows on screen, for saying what a step saw.
std::string mode_and_windows();
// The scene takes clicks: nothing covers it and its bar is on screen.
bool scene_open();
void click_at(Walker& walker, Point point, bool right = false);
void pause_ms(Walker& walker, double ms);
// Clicks the quest object of that name where a click reaches it.
void click_object(Walker& walker, const std::string& name);
// Waits for the close-up to open, finds every entry in it and waits for it to close.
void search_closeup(Walker& walker);

void plan_solve(Walker& walker);
void plan_skip(Walker& walker);
void plan_continue(Walker& walker);
void plan_find_all(Walker& walker);
void plan_sweep(Walker& walker);
void plan_ending(Walker& walker);
// From the diary after a chapter (or the storm after the first), into the chapter it opens on.
void plan_next_chapter(Walker& walker);
// From the diary, open on its newest chapter, into that chapter.
void plan_start_from_diary(Walker& walker);

}  // namespace play
