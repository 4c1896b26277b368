#include "core/screen_sequence.h"

namespace core {

float menu_fade_alpha = 0;

}  // namespace core
