#pragma once
#include <string>

#include "picture.h"

namespace fontgen {

// Writes an 8-bit RGBA PNG with no time stamp, so the same picture always gives the same
// bytes. False when the file cannot be written.
bool write_png(const std::string& path, const Picture& picture);

}  // namespace fontgen
