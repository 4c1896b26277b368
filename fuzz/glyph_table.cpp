// The ".zfi" glyph-table reader on any bytes: every glyph it accepts lies on its page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/zfi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto table = engine::detail::parse_zfi(std::string(reinterpret_cast<const char*>(data), size));
    if (!table) return 0;
    for (const auto& [code, glyph] : table->glyphs) {
        if (glyph.x < 0 || glyph.y < 0 || glyph.w < 0 || glyph.h < 0 ||
            glyph.x + glyph.w > table->page_w || glyph.y + glyph.h > table->page_h) {
            std::abort();
        }
    }
    return 0;
}
