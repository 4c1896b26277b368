/*
 * Holds the diary's two shared flags; the button merely raises one.
 */
#include "frontend/diary_state.h"

namespace frontend {

bool diary_initialised = false;
bool diary_start_request = false;

void diary_continue() {
    diary_start_request = true;
}

}  // namespace frontend
