#pragma once
#include <string>

#include "font_page.h"

namespace fontgen {

// The glyph table in the engine's ".zfi" text format; `origin` goes into its comment line.
std::string zfi_text(const FontPage& font, const std::string& origin);

}  // namespace fontgen
