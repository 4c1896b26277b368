#pragma once
// Short notices to the player about the player's own files: a save that failed, saved
// progress that could not be read. Whoever meets the fault posts the text key of its notice;
// the frame loop shows them one at a time in the message band at the top of the screen.
#include <optional>
#include <string>

namespace core {

// Queues the notice unless the same one is waiting already.
void post_notice(const std::string& key);
// The oldest waiting notice, taken off the queue; nothing when none waits.
std::optional<std::string> take_notice();

// The files the game saves, each kind with a notice of its own.
enum class SavedFile { profile, progress, options };
// The first failure of each kind in a run goes to the log, naming the path, and to the
// player as a notice; later ones of the same kind would only repeat it.
void report_save_failure(SavedFile kind, const std::string& path);

}  // namespace core
