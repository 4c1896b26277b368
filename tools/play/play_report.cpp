#include "play_report.h"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "core/frame_state.h"
#include "engine/headless.h"
#include "resources/missing_assets.h"

namespace play {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0: no overlong
// forms, no surrogates, nothing past U+10FFFF.
size_t utf8_length(std::string_view bytes) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// A JSON string. Names come from the data as they are, so a byte that is no part of UTF-8
// text is written as the character of its value (\u0080 to \u00ff) to keep the report valid.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = utf8_length(std::string_view(text).substr(i));
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || length == 0) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.append(text, i, length);
            i += length;
            continue;
        }
        ++i;
    }
    return out + "\"";
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + quoted(items[i]);
    return out + "]";
}

}  // namespace

std::string report_json(int exit_code, const Driver& driver) {
    return report_json(exit_code, driver.shots_written(), driver.failures());
}

std::string report_json(int exit_code, const std::vector<std::string>& shots,
                        const std::vector<std::string>& failures) {
    std::ostringstream out;
    out << "{\n  \"exit_code\": " << exit_code << ",\n";
    out << "  \"frames\": " << engine::headless::frames_run() << ",\n";
    out << "  \"screen_state\": " << static_cast<int>(core::screen_state) << ",\n";
    out << "  \"shots\": " << list(shots) << ",\n";
    out << "  \"failures\": " << list(failures) << ",\n";
    out << "  \"missing\": [";
    const auto& missing = resources::missing_assets();
    for (size_t i = 0; i < missing.size(); ++i) {
        out << (i ? ",\n    " : "\n    ") << "{\"kind\": " << quoted(missing[i].first)
            << ", \"name\": " << quoted(missing[i].second) << "}";
    }
    out << (missing.empty() ? "]\n" : "\n  ]\n") << "}\n";
    return out.str();
}

}  // namespace play
