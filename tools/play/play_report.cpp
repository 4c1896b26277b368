#include "play_report.h"

#include <sstream>

#include "core/frame_state.h"
#include "engine/headless.h"
#include "resources/missing_assets.h"

namespace play {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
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
