#pragma once
// The tutorial notes of a scene in play: each is shown once per profile, when its moment
// comes, and the profile remembers it.
namespace level {

// Counts the seconds without a click, then shows the notes that have come due, unless the
// scene is frozen or a message or note is on screen. Several due at once are all marked as
// seen; the last one requested is the one that shows.
void tutorial_notes();

}  // namespace level
