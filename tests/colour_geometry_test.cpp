// The colour and geometry helpers that every fade and animation of the game rests on.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "resources/colour.h"
#include "resources/geometry.h"

namespace {

using resources::TColour;

struct FadeCase {
    TColour colour;
    int a;
    TColour expected;
};

// The expected alpha is the colour's own alpha times the low 8 bits of a, divided by 255 with the
// fraction dropped; the RGB stays as it was. For 0x80FFFFFF and 128 that is 128 x 128 / 255 =
// 64.25, hence 0x40.
TEST(Colour, WithAlphaFollowsTheIntegerRule) {
    const std::vector<FadeCase> cases = {
        {0x80FFFFFF, 128, 0x40FFFFFF},
        {0xFFFFFFFF, 128, 0x80FFFFFF},
        {0x12345678, 255, 0x12345678},
        {0x12345678, 0, 0x00345678},
        // Truncates where a rounded a x alpha / 255 would give 100 and 43.
        {0x7F102030, 200, 0x63102030},
        {0x55FFFFFF, 128, 0x2AFFFFFF},
        {0xFF000000, 1, 0x01000000},
        // Only the low 8 bits of a count.
        {0xFFFFFFFF, 256 + 128, 0x80FFFFFF},
        {0xFFFFFFFF, -128, 0x80FFFFFF},
        {0xFFFFFFFF, 256, 0x00FFFFFF},
    };
    for (const FadeCase& c : cases) {
        EXPECT_EQ(resources::WithAlpha(c.colour, c.a), c.expected)
            << std::hex << c.colour << " with " << std::dec << c.a;
    }
}

TEST(Colour, WithAlphaKeepsTheRgbAndGivesAnOpaqueColourAlphaA) {
    // For an opaque colour 255 x a / 255 is exactly a, so truncation takes nothing from any count
    // between 0 and 255.
    for (int a = 0; a < 256; ++a) {
        // The cast comes before the shift because 128 << 24 and above do not fit a signed 32-bit
        // int.
        EXPECT_EQ(resources::WithAlpha(0xFFFFFFFF, a), static_cast<TColour>(a) << 24 | 0xFFFFFF);
        EXPECT_EQ(resources::WithAlpha(0xC0A1B2C3, a) & 0xFFFFFF, 0xA1B2C3u) << a;
    }
}

TEST(Colour, AlphaWhiteAndTheFloatFade) {
    EXPECT_EQ(resources::AlphaWhite(256), 0x00FFFFFFu) << "fully transparent";
    EXPECT_EQ(resources::AlphaWhite(255), 0xFFFFFFFFu);
    // The low 8 bits of -1 are 255, so a count one below zero gives opaque white, just as 256
    // wraps round to transparent.
    EXPECT_EQ(resources::AlphaWhite(-1), 0xFFFFFFFFu);
    EXPECT_EQ(resources::WithAlphaF(0xFFFFFFFF, 1.0f), 0xFFFFFFFFu);
    // The float fade rounds where the integer one truncates: 127.5 becomes 128 (0x80), not 127
    // (0x7F).
    EXPECT_EQ(resources::WithAlphaF(0xFFFFFFFF, 0.5f), 0x80FFFFFFu) << "127.5 rounds to even";
    EXPECT_EQ(resources::WithAlphaF(0x80123456, 0.0f), 0x00123456u);
}

TEST(Colour, PackingAndTheVertexFade) {
    EXPECT_EQ(resources::MakeARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    EXPECT_EQ(resources::AlphaOf(0xAB123456), 0xAB);
    // 85 x 128 / 255 = 42.67 is cut to 42 (0x2A) for the corners too, so they agree with WithAlpha
    // on the same colour.
    for (TColour corner : resources::VertexColoursWithAlpha(0x55FFFFFF, 128)) {
        EXPECT_EQ(corner, 0x2AFFFFFFu);
    }
    resources::TColourPair pair = resources::ColourPair1(0xFF102030);
    EXPECT_EQ(pair.top, 0xFF102030u);
    EXPECT_EQ(pair.bottom, 0xFF102030u);
}

TEST(Geometry, StepTowardsReachesTheTargetExactlyOnTheThirdStep) {
    float value = 0;
    resources::StepTowards(value, 1, 0.3f);
    EXPECT_FLOAT_EQ(value, 0.3f);
    resources::StepTowards(value, 1, 0.3f);
    EXPECT_FLOAT_EQ(value, 0.6f);
    resources::StepTowards(value, 1, 0.3f);
    // The comparison is exact here, while the two steps before it allow for float rounding: the
    // snap has to leave the target itself, not a sum close to it.
    EXPECT_EQ(value, 1.0f) << "0.9 is within one step and snaps";
}

struct StepCase {
    float value, target, step, expected;
};

TEST(Geometry, StepTowardsCases) {
    const std::vector<StepCase> cases = {
        {1, 0, 0.3f, 0.7f},       // downwards
        {0.1f, 0, 0.3f, 0},       // within a step below
        {0.95f, 1, 0.3f, 1},      // overshoot taken back, then snapped
        {0, 1, 3, 1},             // a step larger than the distance
        {1, 1, 0.3f, 1},          // at rest
        {0.5f, 1, 0, 0.5f},       // no step, no snap
        {-2, -1, 0.25f, -1.75f},  // negative values
    };
    for (const StepCase& c : cases) {
        // StepTowards changes its first argument in place, so it works on a copy and the case
        // keeps its start value for the message.
        float value = c.value;
        resources::StepTowards(value, c.target, c.step);
        EXPECT_FLOAT_EQ(value, c.expected)
            << c.value << " towards " << c.target << " by " << c.step;
    }
}

TEST(Geometry, ApproachAndDistance) {
    float value = 2;
    // The third argument is a share of the distance left, not a fixed step: 2 + (10 - 2) x 0.25 =
    // 4.
    resources::Approach(value, 10, 0.25f);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_FLOAT_EQ(resources::point_distance(1, 1, 4, 5), 5);
}

struct RectCase {
    float px, py;
    bool inside;
};

// Points with x = 10 or 40, or y = 20 or 60, count as outside, corners included. Two rectangles
// that share an edge therefore never both claim a point on it.
TEST(Geometry, InRectIsStrictOnEveryBorder) {
    // The rectangle from (10, 20), 30 wide and 40 high.
    const std::vector<RectCase> cases = {
        {25, 40, true},  {10.01f, 20.01f, true}, {39.99f, 59.99f, true}, {10, 40, false},
        {40, 40, false}, {25, 20, false},        {25, 60, false},        {10, 20, false},
        {40, 60, false}, {5, 40, false},         {25, 70, false},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(resources::InRect(c.px, c.py, 10, 20, 30, 40), c.inside) << c.px << ", " << c.py;
    }
}

}  // namespace
