/*
 * Defines the pointer's shared flags, all off at first.
 */
#include "core/pointer.h"

namespace core {

bool pointer_hint = false;
bool trail_cursor = false;
bool click_effects_off = false;

}  // namespace core
