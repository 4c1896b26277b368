// The sound layer: decoding, voice allocation, the calls the headless backend records, the
// silent mode without a device, and real output through OpenAL Soft's wave-file writer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/app.h"
#include "engine/headless.h"
#include "engine/internal.h"
#include "engine/sound.h"
#include "engine/sound_decode.h"
#include "harness/headless_game.h"
#include "ogg_fixture.h"

using engine::headless::SoundCall;
using harness::read_file;
using harness::write_file;

namespace {

// A scratch folder holding "tone.ogg", a 0.2 s mono sine.
class SoundTest : public ::testing::Test {
protected:
    // A failed assertion here ends the test before its body runs, so no test goes on without its
    // tone.
    void SetUp() override { ASSERT_TRUE(fixture::write_tone_ogg(tone())); }
    // Joins the name straight onto the folder's path with no separator of its own, so dir_.path()
    // has to end in one.
    std::string path(const std::string& name) const { return dir_.path() + name; }
    std::string tone() const { return path("tone.ogg"); }

    // Sends the engine's log lines to a file of the scratch folder and gives its name.
    std::string log_to_file() {
        // Has to come before the calls whose messages a test counts; the tests read the same file
        // back through the returned name.
        const std::string log = path("log.txt");
        engine::set_log_file(log);
        engine::set_logging(true);
        return log;
    }

    // GoogleTest builds a new fixture object for each test, so every test has a folder of its own
    // and no files or log lines carry over from another.
    harness::TempDir dir_;
};

// Counts lines, not occurrences: a line holding the part twice adds one. A last line without a
// newline counts too: for "a\nab" and the part "a", the second search finds no newline, end
// becomes 4, the count reaches 2, and at = 5 ends the loop.
int count_lines_with(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text.substr(at, end - at).find(part) != std::string::npos) ++count;
        at = end + 1;
    }
    return count;
}

// --- Decoding ---------------------------------------------------------------------------

TEST(SoundDecode, GivesTheEncodedLengthLayoutAndLevel) {
    // Between them the tones cover one and two channels, three rates and two levels, so a decoder
    // that assumed a fixed layout would fail at least one.
    const fixture::Tone tones[] = {
        {0.2, 1, 44100, 440.0, 0.5f},
        {0.5, 2, 22050, 300.0, 0.5f},
        {1.3, 1, 8000, 200.0, 0.25f},
    };
    harness::TempDir dir;
    for (const fixture::Tone& tone : tones) {
        SCOPED_TRACE(testing::Message()
                     << tone.seconds << " s, " << tone.channels << " ch, " << tone.rate << " Hz");
        const std::string file = dir.path() + "tone.ogg";
        ASSERT_TRUE(fixture::write_tone_ogg(file, tone));
        engine::detail::Pcm pcm;
        ASSERT_TRUE(engine::detail::decode_ogg(file, pcm));
        EXPECT_EQ(pcm.channels, tone.channels);
        EXPECT_EQ(pcm.rate, tone.rate);
        // Samples are counted per channel: 0.5 s at 22050 Hz is 11025 frames, and two channels
        // make 22050 values. Rounding rather than truncating keeps a product such as 1.3 * 8000
        // from losing a frame to floating-point error.
        EXPECT_EQ(pcm.samples.size(),
                  static_cast<std::size_t>(std::lround(tone.seconds * tone.rate)) * tone.channels);
        int peak = 0;
        for (std::int16_t s : pcm.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Vorbis is lossy, so the peak only comes near the encoded amplitude; the margin still
        // tells 0.25 from 0.5.
        EXPECT_NEAR(peak / 32767.0, tone.amplitude, 0.1);
    }
}

TEST(SoundDecode, RefusesWhatIsNoOggVorbis) {
    harness::TempDir dir;
    ASSERT_TRUE(fixture::write_tone_ogg(dir.path() + "whole.ogg"));
    const std::string whole = read_file(dir.path() + "whole.ogg");
    // The last case points into `whole`, which therefore has to outlive the table. The label also
    // serves as the file's name.
    const struct {
        const char* label;
        const char* contents;  // nullptr: no file at all
        std::size_t length;
    } cases[] = {
        {"missing", nullptr, 0},
        {"empty", "", 0},
        {"text", "not a sound at all\n", 19},
        {"cut inside the headers", whole.data(), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = dir.path() + c.label + std::string(".ogg");
        // The length is passed explicitly because Ogg data can hold zero bytes, at which a plain C
        // string would end. For "missing" nothing is written, so the decoder meets a path without
        // a file.
        if (c.contents != nullptr) write_file(file, std::string(c.contents, c.length));
        engine::detail::Pcm pcm;
        EXPECT_FALSE(engine::detail::decode_ogg(file, pcm));
        // A refusal must also leave the output empty, so a caller can't pick up half-decoded
        // samples.
        EXPECT_TRUE(pcm.samples.empty());
    }
}

TEST(SoundDecode, RewindReadsTheSameSamplesAgain) {
    harness::TempDir dir;
    const std::string file = dir.path() + "tone.ogg";
    ASSERT_TRUE(fixture::write_tone_ogg(file));
    engine::detail::OggReader reader;
    ASSERT_TRUE(reader.open(file));
    std::vector<std::int16_t> first(20000), second(20000);
    // A single call has to fetch the whole file: the test doesn't loop, so a reader that handed
    // back only its first block would fail the count below.
    const std::size_t got = reader.read(first.data(), first.size());
    EXPECT_EQ(got, 8820u);  // 0.2 s at 44.1 kHz: the file ends before the buffer does
    ASSERT_TRUE(reader.rewind());
    EXPECT_EQ(reader.read(second.data(), second.size()), got);
    // Compares all 20000 entries, not just the 8820 read. Both buffers start as zeros, so their
    // tails match as long as read leaves the space past its count alone.
    EXPECT_EQ(first, second);
}

// A cut file and one whose last three quarters are garbage still decode as far as they go,
// and the game says once for each file that its sound stops short.
TEST_F(SoundTest, ADamagedFileDecodesAsFarAsItGoesAndTheLogSaysSoOnce) {
    ASSERT_TRUE(fixture::write_tone_ogg(path("long.ogg"), {.seconds = 30}));
    const std::string whole = read_file(path("long.ogg"));
    // Makes sure the cut at 10240 bytes below really removes something.
    ASSERT_GT(whole.size(), 10240u);
    // The first quarter stays intact, headers included, so the file opens and the damage is met
    // only while decoding.
    std::string garbled = whole.substr(0, whole.size() / 4);
    for (std::uint32_t x = 12345; garbled.size() < whole.size();) {
        // A linear congruential generator with a fixed seed gives the same garbage on every run.
        // The unsigned product wraps by definition, and the top byte is taken because the low bits
        // of such a generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        garbled += static_cast<char>(x >> 24);
    }
    write_file(path("cut.ogg"), whole.substr(0, 10240));
    write_file(path("garbled.ogg"), garbled);

    engine::headless::enable({});
    const std::string log = log_to_file();
    engine::detail::Pcm full;
    ASSERT_TRUE(engine::detail::decode_ogg(path("long.ogg"), full));
    EXPECT_FALSE(full.damaged);
    // Each damaged file is decoded once directly and then loaded twice, yet the counts below allow
    // one line for it in all.
    for (const char* name : {"cut.ogg", "garbled.ogg"}) {
        SCOPED_TRACE(name);
        engine::detail::Pcm pcm;
        ASSERT_TRUE(engine::detail::decode_ogg(path(name), pcm));
        EXPECT_TRUE(pcm.damaged);
        EXPECT_LT(pcm.samples.size(), full.samples.size());
        for (int load = 0; load < 2; ++load)
            engine::sound_delete(engine::sound_load(path(name), 1));
    }
    engine::sound_delete(engine::sound_load(path("long.ogg"), 1));
    const std::string lines = read_file(log);
    EXPECT_EQ(count_lines_with(lines, "cut.ogg\" is damaged"), 1) << lines;
    EXPECT_EQ(count_lines_with(lines, "garbled.ogg\" is damaged"), 1) << lines;
    // The intact file is the control: loading it must not write any line that names it.
    EXPECT_EQ(count_lines_with(lines, "long.ogg"), 0) << lines;
}

// --- Voices (headless, so the clock is the virtual one) ---------------------------------

struct VoiceStep {
    enum What { play, loop, stop, wait } what;
    int value;  // play, loop: the voice expected; stop: the voice; wait: milliseconds
};

// The file is looked up in the scratch folder, where only tone.ogg exists, so any other name gives
// a sound that failed to load. The voice count is handed to sound_load.
struct VoiceCase {
    const char* label;
    const char* file;
    int voices;
    std::vector<VoiceStep> steps;
};

using V = VoiceStep;

// The tone lasts 200 ms, so a wait of 250 outlasts it. In the two-voice case voices 0 and 1 are
// taken first; the third play takes 0, which leaves 1 as the oldest, so the fourth takes 1 and the
// fifth 0 again. Always taking the lowest number would fail at the fourth. With the missing file a
// plain play holds no voice, so 0 comes back at once, while a loop keeps 0 busy and the next play
// gets 1.
const VoiceCase voice_cases[] = {
    {"nine quick plays overlap on eight voices, the ninth takes the oldest",
     "tone.ogg",
     8,
     {{V::play, 0},
      {V::play, 1},
      {V::play, 2},
      {V::play, 3},
      {V::play, 4},
      {V::play, 5},
      {V::play, 6},
      {V::play, 7},
      {V::play, 0}}},
    {"a finished play frees its voice",
     "tone.ogg",
     8,
     {{V::play, 0}, {V::wait, 250}, {V::play, 0}}},
    {"a looping voice stays busy", "tone.ogg", 8, {{V::loop, 0}, {V::wait, 5000}, {V::play, 1}}},
    {"a stopped voice is free again",
     "tone.ogg",
     8,
     {{V::loop, 0}, {V::loop, 1}, {V::stop, 0}, {V::play, 0}, {V::play, 2}}},
    {"the oldest start is taken, not the lowest number",
     "tone.ogg",
     2,
     {{V::play, 0}, {V::play, 1}, {V::play, 0}, {V::play, 1}, {V::play, 0}}},
    {"a sound that failed to load still hands out voices",
     "missing.ogg",
     3,
     {{V::play, 0}, {V::play, 0}, {V::loop, 0}, {V::play, 1}}},
};

TEST_F(SoundTest, VoicesGoToAFreeOneOrElseTheOldest) {
    engine::headless::enable({});
    for (const VoiceCase& c : voice_cases) {
        SCOPED_TRACE(c.label);
        // Each case loads a sound of its own, so voices left looping by one case can't change the
        // numbers expected in the next.
        engine::Sound* sound = engine::sound_load(path(c.file), c.voices);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const VoiceStep& step = c.steps[i];
            switch (step.what) {
                case V::play:
                case V::loop:
                    // Both kinds of play share this branch, and only V::loop turns looping on. A
                    // wrong voice doesn't stop the case, so the later steps still report.
                    EXPECT_EQ(engine::sound_play(sound, step.what == V::loop), step.value)
                        << "step " << i;
                    break;
                case V::stop:
                    engine::sound_stop(sound, step.value);
                    break;
                case V::wait:
                    engine::headless::advance_clock(step.value);
                    break;
            }
        }
        engine::sound_delete(sound);
    }
}

// --- Recorded calls ---------------------------------------------------------------------

void expect_calls(const std::vector<SoundCall>& expected) {
    // Compares the whole record in order, so a call too many, missing or out of place fails. The
    // size is asserted first because the loop indexes `expected` by the record's length; that
    // assertion leaves only this helper, and the calling test goes on.
    const auto& calls = engine::headless::sound_calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].name, expected[i].name);
        EXPECT_EQ(calls[i].voice, expected[i].voice);
        EXPECT_EQ(calls[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(calls[i].volume, expected[i].volume);
        EXPECT_EQ(calls[i].frame, expected[i].frame);
    }
}

TEST_F(SoundTest, HeadlessRecordsEveryCallWithItsFrameAndOpensNoDevice) {
    engine::headless::Options options;
    options.app_data_dir = dir_.path();
    engine::Sound* effect = nullptr;
    engine::Sound* ambience = nullptr;
    int music = 0;
    // Drives the script one step per frame, which is what gives the recorded calls their frame
    // numbers. It captures by reference, so the sounds and the handle have to live until start()
    // returns. Frames 0 to 3 return true to go on; frame 4 reaches the default and ends the run.
    options.on_frame = [&](long frame) {
        switch (frame) {
            case 0:
                // No device is opened, yet the calls after this one are recorded all the same. The
                // init itself leaves no entry: the expected list begins with the load.
                EXPECT_FALSE(engine::sound_init());
                effect = engine::sound_load(tone(), 8);
                break;
            case 1:
                engine::sound_play(effect, false);
                engine::sound_play(effect, false);
                engine::sound_set_volume(effect, 1, 0.5f);
                break;
            case 2:
                // This file is never written, so the load is recorded even though it finds
                // nothing. The folder also shows that the record keeps only the last part of the
                // path, "ambience.ogg".
                ambience = engine::sound_load(path("sub/ambience.ogg"), 1);
                engine::sound_play(ambience, true);
                engine::sound_set_volume(ambience, -1, 0.25f);
                music = engine::stream_play(tone(), true);
                engine::stream_set_volume(music, 0.75f);
                break;
            case 3:
                engine::sound_stop(effect, 1);
                engine::sound_stop(ambience, -1);
                engine::sound_delete(ambience);
                engine::sound_set_global_volume(0.5f);
                engine::sound_stop_all();
                engine::stream_stop(music);
                break;
            default:
                return false;
        }
        return true;
    };
    engine::headless::enable(options);
    ASSERT_TRUE(engine::start());
    EXPECT_FALSE(engine::sound_available());
    // The first stream gets handle 1, which the stream calls expected below carry in their voice
    // field.
    EXPECT_EQ(music, 1);
    // The stop, volume and release calls carry the voice they were given, -1 for all voices.
    expect_calls({
        {SoundCall::load, "tone.ogg", 8, false, 0, 0},
        {SoundCall::play, "tone.ogg", 0, false, 0, 1},
        {SoundCall::play, "tone.ogg", 1, false, 0, 1},
        {SoundCall::voice_volume, "tone.ogg", 1, false, 0.5f, 1},
        {SoundCall::load, "ambience.ogg", 1, false, 0, 2},
        {SoundCall::play, "ambience.ogg", 0, true, 0, 2},
        {SoundCall::voice_volume, "ambience.ogg", -1, false, 0.25f, 2},
        {SoundCall::stream_play, "tone.ogg", 1, true, 0, 2},
        {SoundCall::stream_volume, "tone.ogg", 1, false, 0.75f, 2},
        {SoundCall::stop, "tone.ogg", 1, false, 0, 3},
        {SoundCall::stop, "ambience.ogg", -1, false, 0, 3},
        {SoundCall::release, "ambience.ogg", -1, false, 0, 3},
        {SoundCall::global_volume, "", -1, false, 0.5f, 3},
        {SoundCall::stop_all, "", -1, false, 0, 3},
        {SoundCall::stream_stop, "tone.ogg", 1, false, 0, 3},
    });
    engine::headless::clear_sound_calls();
    EXPECT_TRUE(engine::headless::sound_calls().empty());
    engine::sound_delete(effect);
}

TEST_F(SoundTest, MissingFilesPlaySilentlyAndSaySo) {
    engine::headless::enable({});
    const std::string log = log_to_file();
    // A failed load still returns a usable sound, so callers needn't check for null: it hands out
    // voices, and can be stopped and deleted like any other.
    engine::Sound* sound = engine::sound_load(path("gone.ogg"), 8);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(engine::sound_play(sound, true), 0);
    EXPECT_EQ(engine::sound_play(sound, false), 1);
    engine::sound_stop(sound, -1);
    // Unlike a sound, a stream that can't be opened is reported by handle 0, and the calls below
    // show that 0 may be passed on to the other stream functions.
    EXPECT_EQ(engine::stream_play(path("gone_music.ogg"), true), 0);
    engine::stream_set_volume(0, 0.5f);
    engine::stream_stop(0);
    engine::sound_delete(sound);

    const std::string lines = read_file(log);
    // One line in total, although the sound is also played twice after its load. "gone.ogg" isn't
    // part of "gone_music.ogg", so the two counts don't mix.
    EXPECT_EQ(count_lines_with(lines, "gone.ogg"), 1) << lines;
    EXPECT_EQ(count_lines_with(lines, "gone_music.ogg"), 1) << lines;
    const auto& calls = engine::headless::sound_calls();
    // Load, two plays, stop, stream play, stream volume, stream stop and release make eight: calls
    // with handle 0 are recorded too, and index 4 is the stream play.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[4].kind, SoundCall::stream_play);
    EXPECT_EQ(calls[4].name, "gone_music.ogg");
    EXPECT_EQ(calls[4].voice, 0);
}

TEST_F(SoundTest, StreamHandlesAreDistinctAndKeepTheirNamesAfterStopping) {
    engine::headless::enable({});
    ASSERT_TRUE(fixture::write_tone_ogg(path("bgm.ogg")));
    const int menu = engine::stream_play(tone(), true);
    const int scene = engine::stream_play(path("bgm.ogg"), true);
    EXPECT_GT(menu, 0);
    EXPECT_GT(scene, menu);
    engine::stream_stop(menu);
    engine::stream_stop(menu);  // the game stops its music twice on the way back to the menu
    const auto& calls = engine::headless::sound_calls();
    // Two plays and two stops: the second stop of the same handle is recorded as well, and still
    // finds the name of the stream that has ended.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].name, "bgm.ogg");
    EXPECT_EQ(calls[3].kind, SoundCall::stream_stop);
    EXPECT_EQ(calls[3].name, "tone.ogg");
    EXPECT_EQ(calls[3].voice, menu);
}

// --- No device --------------------------------------------------------------------------

// OpenAL Soft's wave writer without a file name fails to open, as a machine without sound
// hardware does, whatever this machine has.
void use_openal_config(const std::string& file, const std::string& contents) {
    write_file(file, contents);
    // OpenAL Soft takes the path of its configuration from this variable, so it has to be set
    // before the device is first opened. The 1 replaces a value already in the environment.
    ASSERT_EQ(setenv("ALSOFT_CONF", file.c_str(), 1), 0);
}

TEST_F(SoundTest, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    use_openal_config(path("alsoft.conf"), "drivers = wave\n");
    const std::string log = log_to_file();
    // The headless backend isn't enabled in this test, so this goes the way a real game does and
    // fails at opening the device.
    EXPECT_FALSE(engine::sound_init());
    EXPECT_FALSE(engine::sound_available());

    engine::Sound* sound = engine::sound_load(tone(), 2);
    // Voices are handed out by the same rule without a device: the loop keeps voice 0 busy, so the
    // next play gets 1.
    EXPECT_EQ(engine::sound_play(sound, true), 0);
    EXPECT_EQ(engine::sound_play(sound, false), 1);
    engine::sound_set_volume(sound, -1, 0.5f);
    engine::sound_set_global_volume(0.5f);
    const int stream = engine::stream_play(tone(), true);
    // The file exists, so the stream gets a real handle even though nothing can be heard; 0 stays
    // reserved for a file that can't be played.
    EXPECT_GT(stream, 0);
    engine::stream_set_volume(stream, 0.5f);
    engine::stream_stop(stream);
    engine::sound_stop_all();
    engine::detail::sound_shutdown();
    // Deleted after the shutdown on purpose: a sound may outlive the sound layer, and releasing it
    // then must still work.
    engine::sound_delete(sound);

    // The search is case-sensitive, and it spans every call above, so none of them may repeat the
    // message about the missing device.
    EXPECT_EQ(count_lines_with(read_file(log), "Sound"), 1) << read_file(log);
    EXPECT_TRUE(engine::headless::sound_calls().empty());  // only the headless backend records
}

// --- Real output through the wave writer ------------------------------------------------

struct Wave {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Starts at the highest byte and shifts down to the lowest: 44 AC 00 00 gives 0xAC44, or 44100.
// The cast matters where char is signed, as AC would otherwise extend its sign over the upper
// bits. The caller has to keep at + size within the bytes, and size at 4 or less.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Reads a 16-bit RIFF WAVE file; the data chunk may claim any size, the file's end wins.
Wave read_wave(const std::string& file) {
    const std::string bytes = read_file(file);
    Wave wave;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return wave;
    // Past the 12-byte RIFF header come chunks, each with a four-byte name and a four-byte size
    // before its body. The condition makes sure both fields are there before they are read.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = little_endian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // In a fmt body the channel count lies at offset 2, the sample rate at 4 and the bits
            // per sample at 14.
            wave.channels = static_cast<int>(little_endian(bytes, body + 2, 2));
            wave.rate = static_cast<int>(little_endian(bytes, body + 4, 4));
            EXPECT_EQ(little_endian(bytes, body + 14, 2), 16u);
        } else if (id == "data") {
            // The loop's condition keeps body within the file, so the subtraction can't wrap.
            // Halving turns bytes into 16-bit samples and drops an odd last byte.
            const std::size_t length = std::min(size, bytes.size() - body) / 2;
            wave.samples.resize(length);
            std::memcpy(wave.samples.data(), bytes.data() + body, length * 2);
            break;
        }
        // RIFF pads a chunk of odd size with one byte: a body of 5 is stepped over as 6. Without
        // it every later chunk would be read one byte off.
        at = body + size + (size & 1);
    }
    return wave;
}

struct Loudness {
    double longest_s = 0;  // the longest run of loud 10 ms windows
    double total_s = 0;
};

// Splits the recording into 10 ms windows and calls one loud when its RMS, taken over all channels
// together, exceeds kLoud. At 44100 Hz in stereo a window is 441 * 2 = 882 samples, and 0.2 s of
// tone fills about 20 of them. A remainder shorter than a window is ignored. A wave that couldn't
// be read has a window of 0, which the loop has to refuse or it would never advance.
Loudness loudness(const Wave& wave) {
    const std::size_t window = static_cast<std::size_t>(wave.rate / 100) * wave.channels;
    constexpr double kLoud = 1000.0;  // RMS; the tone's lies near 8000 on each channel
    Loudness result;
    double run = 0;
    for (std::size_t at = 0; window > 0 && at + window <= wave.samples.size(); at += window) {
        double energy = 0;
        for (std::size_t i = at; i < at + window; ++i)
            energy += double(wave.samples[i]) * wave.samples[i];
        const bool loud = std::sqrt(energy / window) > kLoud;
        // One quiet window resets the run, so longest_s shows gaps that total_s would hide.
        run = loud ? run + 0.01 : 0;
        result.total_s += loud ? 0.01 : 0;
        result.longest_s = std::max(result.longest_s, run);
    }
    return result;
}

// OpenAL Soft reads its configuration once per process, which is one test under ctest.
class WaveOutput : public SoundTest {
protected:
    void SetUp() override {
        // The base comes first because it writes the tone; the configuration then has to be in
        // place before sound_init opens the device.
        SoundTest::SetUp();
        use_openal_config(path("alsoft.conf"),
                          "drivers = wave\n"
                          "sample-type = int16\n"
                          "channels = stereo\n"
                          "frequency = 44100\n"
                          "[wave]\n"
                          "file = " +
                              path("out.wav") + "\n");
        ASSERT_TRUE(engine::sound_init());
    }

    // Closes the device, which finishes the file, and measures what was written.
    Loudness finish() {
        // The file may be measured only after this, so each test calls finish() once, when it has
        // no more sound to make.
        engine::detail::sound_shutdown();
        const Wave wave = read_wave(path("out.wav"));
        EXPECT_EQ(wave.channels, 2);
        EXPECT_EQ(wave.rate, 44100);
        return loudness(wave);
    }
};

// The waits are in real time because the wave writer renders at the pace of the clock; the limits
// in the tests leave room for uneven timing.
void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct EffectCase {
    const char* label;
    bool loop;
    float sound_volume;
    float global_volume;
    double min_s, max_s;  // of loud output
};

// Each silent case sets just one of the two volumes to 0, so each has to mute the sound on its
// own. Limits of 0.0 and 0.0 allow not a single loud window.
const EffectCase effect_cases[] = {
    {"plays the 0.2 s tone once", false, 1.0f, 1.0f, 0.15, 0.3},
    {"a looping play goes on until stopped", true, 1.0f, 1.0f, 0.55, 1.0},
    {"volume 0 on the sound's voices is silent", false, 0.0f, 1.0f, 0.0, 0.0},
    {"global volume 0 is silent", false, 1.0f, 0.0f, 0.0, 0.0},
};

// GoogleTest finds this by argument-dependent lookup and shows the label instead of the struct's
// raw bytes.
void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.label;
}

class EffectOutput : public WaveOutput, public testing::WithParamInterface<EffectCase> {};

TEST_P(EffectOutput, ReachesTheDeviceAtItsVolume) {
    const EffectCase& c = GetParam();
    engine::Sound* sound = engine::sound_load(tone(), 8);
    // Both volumes are set before any voice plays, so they have to hold for a voice started later,
    // and nothing loud can slip out ahead of them.
    engine::sound_set_volume(sound, -1, c.sound_volume);
    engine::sound_set_global_volume(c.global_volume);
    engine::sound_play(sound, c.loop);
    // Well past the tone's 0.2 s: a plain play has ended by itself, while a looping one has
    // sounded for about 0.7 s, inside its limits of 0.55 and 1.0.
    sleep_ms(700);
    engine::sound_stop(sound, -1);
    engine::sound_delete(sound);
    const Loudness heard = finish();
    EXPECT_GE(heard.total_s, c.min_s);
    EXPECT_LE(heard.total_s, c.max_s);
}

// Makes each case a test of its own, so that under ctest each gets its own process and with it its
// own output file.
INSTANTIATE_TEST_SUITE_P(Effects, EffectOutput, testing::ValuesIn(effect_cases));

TEST_F(WaveOutput, ALoopingStreamPlaysOnWithoutAGap) {
    const int stream = engine::stream_play(tone(), true);
    ASSERT_GT(stream, 0);
    sleep_ms(1200);
    engine::stream_stop(stream);
    const Loudness heard = finish();
    // About six rounds fit into the wait. The longest run is checked, not the total, because a
    // pause at each restart would break the run while hardly lowering the total.
    EXPECT_GE(heard.longest_s, 0.9);  // the file lasts 0.2 s
}

TEST_F(WaveOutput, AStreamWithoutLoopEndsWithItsFile) {
    const int stream = engine::stream_play(tone(), false);
    ASSERT_GT(stream, 0);
    sleep_ms(700);
    // The stream has already run out here, so stopping a finished one must do no harm. Had it
    // looped, about 0.7 s would be heard, far above the limit of 0.3.
    engine::stream_stop(stream);
    const Loudness heard = finish();
    EXPECT_GE(heard.longest_s, 0.15);
    EXPECT_LE(heard.total_s, 0.3);
}

// A looping stream meets the damage of its file on every round; the log says so once.
TEST_F(WaveOutput, AStreamOfADamagedFileIsLoggedOnce) {
    // About 1.6 s are left before the cut, into the last of a few pages.
    ASSERT_TRUE(
        fixture::write_tone_ogg(path("long.ogg"), {.seconds = 2, .channels = 2, .frequency = 1234}));
    const std::string whole = read_file(path("long.ogg"));
    write_file(path("cut.ogg"), whole.substr(0, whole.size() - 100));
    const std::string log = log_to_file();
    // Two separate streams of the same file, each looping, may add only one line between them:
    // what has been reported is remembered by file, not by stream.
    for (int play = 0; play < 2; ++play) {
        const int stream = engine::stream_play(path("cut.ogg"), true);
        ASSERT_GT(stream, 0);
        sleep_ms(1200);  // the stream reads ahead well past the cut
        engine::stream_stop(stream);
    }
    const int stream = engine::stream_play(path("long.ogg"), true);
    sleep_ms(300);
    engine::stream_stop(stream);
    // Called for the shutdown, so that streaming is over before the log is read; the loudness
    // isn't needed.
    finish();
    const std::string lines = read_file(log);
    EXPECT_EQ(count_lines_with(lines, "cut.ogg\" is damaged"), 1) << lines;
    EXPECT_EQ(count_lines_with(lines, "long.ogg"), 0) << lines;
}

TEST_F(WaveOutput, TwoStreamsPlayAtOnceAndStopApart) {
    ASSERT_TRUE(fixture::write_tone_ogg(path("quiet.ogg"), {0.2, 2, 44100, 660.0, 0.5f}));
    const int menu = engine::stream_play(tone(), true);
    const int scene = engine::stream_play(path("quiet.ogg"), true);
    ASSERT_NE(menu, scene);
    // The scene stream goes on playing unheard. Muting must reach it alone: if it silenced the
    // menu stream too, the total would fall below 0.25.
    engine::stream_set_volume(scene, 0.0f);
    sleep_ms(400);
    engine::stream_stop(menu);
    sleep_ms(400);
    const Loudness heard = finish();  // shuts the scene stream down too
    // Only the first 400 ms should be loud. Had the stop missed the menu stream, about 0.8 s would
    // be heard, above the upper limit.
    EXPECT_GE(heard.total_s, 0.25);
    EXPECT_LE(heard.total_s, 0.6);
}

}  // namespace
