// The headless player's JSON report stays valid JSON whatever bytes a missing name holds.
#include <gtest/gtest.h>

#include <string>

#include "play_report.h"
#include "resources/missing_assets.h"

namespace {

TEST(PlayReport, EscapesBytesThatAreNoUtf8AndKeepsThoseThatAre) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"scene\xff\xfe", "scene\\u00ff\\u00fe"},  // bytes of a garbage chapter list
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // two and three bytes
        {"\xf0\x9f\x95\xaf", "\xf0\x9f\x95\xaf"},                  // four bytes
        {"cut \xe2\x82", "cut \\u00e2\\u0082"},                    // a sequence cut short
        {"\xc0\xaf", "\\u00c0\\u00af"},                            // an overlong '/'
        {"\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},                 // a surrogate
        {"\xf4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"},      // past U+10FFFF
        {"tab\t\"q\"\\", "tab\\u0009\\\"q\\\"\\\\"},
    };
    for (const auto& c : cases)
        resources::report_missing_asset("text", c.name);
    const std::string report = play::report_json(0, {}, {});
    for (const auto& c : cases) {
        EXPECT_NE(report.find(std::string("\"name\": \"") + c.written + "\"}"), std::string::npos)
            << c.written << "\n"
            << report;
    }
}

}  // namespace
