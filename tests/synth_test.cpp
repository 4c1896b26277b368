// The generated sounds: every effect the game plays is there and decodes into real sound, the
// music and ambience loops last at least a minute and join without a click, and the generator
// turns the same recipe into the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The root that the build passes in as a macro. The encoded sounds and the generator program are
// both looked up under it, so both must have been built before these tests run. It stays above the
// two paths below, which are put together from it in order of declaration.
const std::string kBuild = QUILLMOOR_BUILD_DIR;
const std::string kSounds = kBuild + "/data/sounds/";
const std::string kMusic = kBuild + "/data/music/";

// Every effect name the game plays: the fixed names, the rule sounds of the scenes and the
// nine notes of the tone-memory puzzle.
const std::vector<std::string> kEffects = {"accept",
                                           "action",
                                           "blob",
                                           "click",
                                           "eff1",
                                           "error",
                                           "fountain",
                                           "get",
                                           "hammer",
                                           "hatch",
                                           "haunted",
                                           "hintbutton",
                                           "ho_negative_click",
                                           "info",
                                           "item",
                                           "knocking",
                                           "landing_in_ui",
                                           "lt1",
                                           "magic",
                                           "magicalforce",
                                           "magicalforce_2",
                                           "mol",
                                           "move",
                                           "moving",
                                           "over",
                                           "page",
                                           "pickup_drop_piece",
                                           "pour",
                                           "radio",
                                           "sad",
                                           "select",
                                           "smove",
                                           "stinger1_1",
                                           "stone",
                                           "storm",
                                           "turn",
                                           "vice",
                                           "wah",
                                           "water",
                                           "whoosh2",
                                           "zoomed_ho_click",
                                           "bucket_water",
                                           "ext",
                                           "unlock",
                                           "dig",
                                           "match",
                                           "dyn",
                                           "tape",
                                           "burner",
                                           "break",
                                           "eat",
                                           "s0",
                                           "s1",
                                           "s2",
                                           "s3",
                                           "s4",
                                           "s5",
                                           "s6",
                                           "s7",
                                           "s8"};

// Effects the game plays with the loop flag.
const std::vector<std::string> kLoopingEffects = {"fountain", "magicalforce_2", "radio", "storm"};

// A sound that could not be opened keeps these defaults, so a rate of 0 is the sign of failure
// that the tests check for.
struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> mono;  // channels averaged, full scale 1
    int peak = 0;             // largest 16-bit magnitude

    // The mono list holds one entry per moment of time, whatever the channel count, so a stereo
    // file is not counted twice: 2646000 entries at 44100 a second are 60 seconds. The check on
    // the rate avoids dividing by zero.
    double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0.0; }
};

// Reads the whole file into memory in blocks, folding the channels into one list while tracking
// the peak of each channel separately.
Decoded decode(const std::string& path) {
    Decoded out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    out.channels = ov_info(&file, -1)->channels;
    out.rate = ov_info(&file, -1)->rate;
    std::vector<char> bytes(8192);
    int section = 0;
    long got = 0;
    // The arguments ask for little-endian, 16-bit, signed samples. The result is a number of
    // bytes; zero marks the end and a negative value an error, and either one stops the loop.
    while ((got = ov_read(&file, bytes.data(), static_cast<int>(bytes.size()), 0, 2, 1, &section)) >
           0) {
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
        // Samples of all channels together: a full block of 8192 bytes is 4096 samples, or 2048
        // stereo pairs.
        const long count = got / 2;
        for (long i = 0; i + out.channels <= count; i += out.channels) {
            float sum = 0.0f;
            for (int c = 0; c < out.channels; ++c) {
                sum += samples[i + c];
                // The peak is taken before averaging, so a loud channel is not hidden by a quiet
                // one. Widening to int first lets -32768 count as 32768.
                out.peak = std::max(out.peak, std::abs(static_cast<int>(samples[i + c])));
            }
            // Dividing by the channel count too keeps full scale at 1: a stereo pair of 16384 and
            // 0 becomes 16384 / 65536 = 0.25.
            out.mono.push_back(sum / (32768.0f * out.channels));
        }
    }
    ov_clear(&file);
    return out;
}

// The mean square level in decibels below full scale, for a range that must be non-empty and lie
// inside the samples. A steady 0.1 gives a mean square of 0.01, hence -20.
double rms_db(const std::vector<float>& samples, size_t from, size_t count) {
    double energy = 0.0;
    for (size_t i = from; i < from + count; ++i)
        energy += samples[i] * samples[i];
    // The factor is 10, not 20, because the energy is already squared. The tiny addend gives pure
    // silence -200 instead of minus infinity.
    return 10.0 * std::log10(energy / count + 1e-20);
}

void expect_audible(const Decoded& sound, const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_GT(sound.rate, 0) << name << " does not decode";
    // The division is in whole numbers, so the peak must exceed 3276, a tenth of full scale.
    EXPECT_GT(sound.peak, 32768 / 10) << name << " is nearly silent";
    EXPECT_LT(sound.peak, 32767) << name << " clips";
}

// The step from the last sample to the first must look like the steps just around the loop
// point: a note cut off at the end or a bed that restarts from nothing shows as a jump.
void expect_seamless_step(const Decoded& sound, const std::string& name) {
    const auto& x = sound.mono;
    // A fiftieth of a second, 882 samples at a rate of 44100.
    const size_t window = sound.rate / 50;
    // Keeps the stretches at the head and the tail from overlapping and all the indexes below in
    // range.
    ASSERT_GT(x.size(), 2 * window) << name;
    float nearby = 0.0f;
    for (size_t i = 1; i < window; ++i) {
        nearby = std::max(nearby, std::abs(x[i] - x[i - 1]));
        nearby = std::max(nearby, std::abs(x[x.size() - i] - x[x.size() - i - 1]));
    }
    // The allowance follows the sound's own movement: with a largest nearby step of 0.01, the join
    // may jump by 0.022. The constant leaves some room where the sound is almost silent.
    EXPECT_LE(std::abs(x.front() - x.back()), 2.0f * nearby + 0.002f) << name;
}

// Steady sounds (ambience, rain, running water) must also keep their level across the loop
// point: a bed that fades out at the end without being blended into the start shows here.
void expect_steady_across_loop(const Decoded& sound, const std::string& name) {
    // A fifth of a second at each end. The sound must be at least that long, since the subtraction
    // below is unsigned.
    const size_t window = sound.rate / 5;
    const double head = rms_db(sound.mono, 0, window);
    const double tail = rms_db(sound.mono, sound.mono.size() - window, window);
    // Six decibels is about a factor of two in amplitude.
    EXPECT_NEAR(head, tail, 6.0) << name;
}

std::string scene_name(int n) {
    return "scene" + std::to_string(n);
}

// Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty list, not
// an error.
std::vector<char> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(GeneratedSounds, EveryEffectTheGamePlaysIsAShortMonoSound) {
    for (const std::string& name : kEffects) {
        const Decoded sound = decode(kSounds + name + ".ogg");
        expect_audible(sound, name);
        EXPECT_EQ(sound.channels, 1) << name;
        EXPECT_GE(sound.seconds(), 0.05) << name;
        EXPECT_LE(sound.seconds(), 25.0) << name;
    }
}

TEST(GeneratedSounds, MusicAndSceneAmbienceAreStereoLoopsOfAMinuteOrMore) {
    std::vector<std::string> loops = {kMusic + "music.ogg", kMusic + "bgm.ogg"};
    for (int n = 1; n <= 12; ++n)
        loops.push_back(kSounds + scene_name(n) + ".ogg");
    for (const std::string& path : loops) {
        const Decoded sound = decode(path);
        expect_audible(sound, path);
        EXPECT_EQ(sound.channels, 2) << path;
        EXPECT_GE(sound.seconds(), 60.0) << path;
        EXPECT_LE(sound.seconds(), 180.0) << path;
        expect_seamless_step(sound, path);
    }
}

TEST(GeneratedSounds, SteadyLoopsKeepTheirLevelAcrossTheLoopPoint) {
    std::vector<std::string> names = kLoopingEffects;
    for (int n = 1; n <= 12; ++n)
        names.push_back(scene_name(n));
    for (const std::string& name : names) {
        const Decoded sound = decode(kSounds + name + ".ogg");
        // This one stands in the test body, so the first sound that does not decode ends the whole
        // test.
        ASSERT_GT(sound.rate, 0) << name;
        expect_seamless_step(sound, name);
        // The radio is held only to the check of the step, not to an equal level at both ends.
        if (name != "radio") expect_steady_across_loop(sound, name);
    }
}

TEST(SoundGenerator, TheSameRecipeGivesTheSameBytes) {
    const std::string tool = kBuild + "/quillmoor-synth";
    const std::string assets = std::string(QUILLMOOR_SOURCE_DIR) + "/assets/sounds/";
    // The process id keeps test processes running at the same time out of each other's files.
    const auto temp =
        std::filesystem::temp_directory_path() / ("synth_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp);
    // One effect with scattered grains and one score with beds and scattered events, so every
    // random choice of the generator is covered.
    const std::vector<std::pair<std::string, std::string>> cases = {{"effect", "page.sound"},
                                                                    {"score", "fountain.score"}};
    for (const auto& [mode, recipe] : cases) {
        const std::string name = std::filesystem::path(recipe).stem().string();
        std::vector<std::vector<char>> renders;
        // Each run writes its own file, such as page0.ogg and page1.ogg, so the second cannot pass
        // by finding the first one's output.
        for (int run = 0; run < 2; ++run) {
            const std::string out = (temp / (name + std::to_string(run) + ".ogg")).string();
            const std::string command = tool + " " + mode + " " + assets + recipe + " " + out;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            renders.push_back(read_bytes(out));
        }
        // Two unreadable files would compare equal, so emptiness is ruled out first.
        ASSERT_FALSE(renders[0].empty()) << recipe;
        EXPECT_EQ(renders[0], renders[1]) << recipe;
        // The sound in the build must match as well, which ties it to the present recipe and
        // generator.
        EXPECT_EQ(renders[0], read_bytes(kSounds + name + ".ogg")) << recipe;
    }
    std::filesystem::remove_all(temp);
}
