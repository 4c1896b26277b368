// The sound bank and the music player, read from the sound calls the headless backend records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/paths.h"
#include "engine/headless.h"
#include "harness/headless_game.h"
#include "ogg_fixture.h"
#include "resources/missing_assets.h"
#include "resources/music.h"
#include "resources/sounds.h"

using engine::headless::SoundCall;
using resources::music;
using resources::sounds;

namespace {

// A data folder of fixture tones; the bank's and the player's calls are recorded.
class SoundBank : public testing::Test {
protected:
    void SetUp() override {
        engine::headless::enable({});
        core::data_folder = dir_.path() + "data/";
        // Made for every test, so even a test that adds no files has real folders to read.
        std::filesystem::create_directories(sounds_folder());
        std::filesystem::create_directories(music_folder());
    }

    // Built from the data folder at each call, so it is right only once SetUp has set that folder.
    std::string sounds_folder() const { return core::data_folder + "sounds/"; }
    std::string music_folder() const { return core::data_folder + "music/"; }

    // A failed ASSERT here leaves only this helper; the test that called it runs on.
    void add_files(const std::string& folder, std::initializer_list<std::string> files) {
        for (const std::string& file : files) {
            ASSERT_TRUE(fixture::write_tone_ogg(folder + file)) << file;
        }
    }

    // Loads the bank at full volume and forgets the calls made so far.
    void load_bank(std::initializer_list<std::string> files) {
        add_files(sounds_folder(), files);
        // Reads the whole folder, so files a test added before this call are seen too, not only
        // those in the list.
        sounds.LoadSounds(sounds_folder());
        sounds.volume = 100;
        engine::headless::clear_sound_calls();
    }

    // GoogleTest builds a new fixture object for each test, so no test sees another's files.
    harness::TempDir dir_;
};

// Returns copies in the order the calls were made, so the result can still be read after the
// record is cleared.
std::vector<SoundCall> calls_of(SoundCall::Kind kind) {
    std::vector<SoundCall> found;
    for (const SoundCall& call : engine::headless::sound_calls()) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

// Keeps the order of the calls, so a test can compare the sequence of voices and not just the set.
std::vector<int> voices_of(const std::vector<SoundCall>& calls) {
    std::vector<int> voices;
    for (const SoundCall& call : calls)
        voices.push_back(call.voice);
    return voices;
}

// Streams started since the calls were last cleared and not stopped, by file name.
std::multiset<std::string> streaming_now() {
    // A multiset, so the same loop started twice without a stop shows up as two streams.
    std::multiset<std::string> streaming;
    for (const SoundCall& call : engine::headless::sound_calls()) {
        // Voice 0 is the stream that plays nothing, so a start on it does not count as streaming.
        if (call.kind == SoundCall::stream_play && call.voice != 0) streaming.insert(call.name);
        // Erases through an iterator to take out one entry; erasing by name would drop every
        // stream of that file.
        if (call.kind == SoundCall::stream_stop) streaming.erase(streaming.find(call.name));
    }
    return streaming;
}

}  // namespace

TEST_F(SoundBank, NinePlaysOverlapOnEightVoicesAndStopEndsTheLast) {
    add_files(sounds_folder(), {"click.ogg"});
    sounds.LoadSounds(sounds_folder());
    sounds.volume = 100;
    ASSERT_EQ(calls_of(SoundCall::load).size(), 1u);
    // In a load call the voice field holds how many voices the effect gets, not which one is used.
    EXPECT_EQ(calls_of(SoundCall::load)[0].voice, 8) << "voices of an effect";
    engine::headless::clear_sound_calls();

    // One play more than there are voices, so the last has to reuse one.
    for (int i = 0; i < 9; ++i)
        sounds.PlaySound("click", false);
    // The tone is still sounding on every voice, so the ninth play takes the oldest one.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 0};
    EXPECT_EQ(voices_of(calls_of(SoundCall::play)), expected);
    EXPECT_EQ(voices_of(calls_of(SoundCall::voice_volume)), expected);
    // The entry remembers the voice of the latest play, and that is the one StopSound ends: after
    // nine plays it is voice 0 again, and the other seven go on.
    EXPECT_EQ(sounds.entries[0].channel, 0);

    engine::headless::clear_sound_calls();
    sounds.StopSound("click");
    const auto stops = calls_of(SoundCall::stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].name, "click.ogg");
    EXPECT_EQ(stops[0].voice, 0);
}

TEST_F(SoundBank, OnlyTheExactSceneLoopFileNamesAreLeftOut) {
    // Each file is paired with the name its entry should get, empty where the bank must skip it.
    // Here scene1, scene7 and scene12 are skipped, while 0, 13, a leading zero, a prefix, another
    // case or another extension makes an ordinary effect. The file system must tell case apart, or
    // scene1.ogg, Scene1.ogg and scene1.OGG would be one file.
    const std::vector<std::pair<std::string, std::string>> files{
        {"scene1.ogg", ""},         {"scene7.ogg", ""},         {"scene12.ogg", ""},
        {"Scene1.ogg", "Scene1"},   {"scene1.OGG", "scene1"},   {"scene13.ogg", "scene13"},
        {"scene0.ogg", "scene0"},   {"scene01.ogg", "scene01"}, {"scene.ogg", "scene"},
        {"xscene2.ogg", "xscene2"}, {"scene2.wav", "scene2"},   {"click.ogg", "click"},
    };
    std::vector<std::string> expected;
    for (const auto& [file, name] : files) {
        ASSERT_TRUE(fixture::write_tone_ogg(sounds_folder() + file)) << file;
        if (!name.empty()) expected.push_back(name);
    }
    sounds.LoadSounds(sounds_folder());

    std::vector<std::string> names;
    for (int i = 0; i < sounds.count; ++i)
        names.push_back(sounds.entries[i].name);
    // Both lists are sorted, so the test does not depend on the order of the entries in the bank.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // Nine of the twelve files are expected, and nine loads show that the skipped ones were not
    // even decoded.
    EXPECT_EQ(calls_of(SoundCall::load).size(), expected.size());
}

TEST_F(SoundBank, VolumeReachesEachEffectsLastVoiceButNotTheAmbience) {
    // Lies in the folder when the bank is loaded, yet has to play as a stream and not as an
    // effect.
    add_files(sounds_folder(), {"scene2.ogg"});
    load_bank({"click.ogg", "door.ogg", "page.ogg"});
    sounds.volume = 40;
    sounds.PlaySound("click", false);
    sounds.PlaySound("click", false);
    sounds.PlaySound("door", true);
    sounds.PlaySound("scene2", true);
    // Each of the three effect plays sets the volume of its own voice once, 40 of 100 giving 0.4;
    // the loop is missing here because its volume goes to a stream.
    const auto at_play = calls_of(SoundCall::voice_volume);
    ASSERT_EQ(at_play.size(), 3u);
    for (const SoundCall& call : at_play)
        EXPECT_FLOAT_EQ(call.volume, 0.4f) << call.name;
    const auto loop_volume = calls_of(SoundCall::stream_volume);
    ASSERT_EQ(loop_volume.size(), 1u);
    EXPECT_EQ(loop_volume[0].name, "scene2.ogg");
    EXPECT_EQ(loop_volume[0].voice, sounds.ambience) << "the loop's own stream";
    EXPECT_FLOAT_EQ(loop_volume[0].volume, 0.4f);

    engine::headless::clear_sound_calls();
    sounds.volume = 75;
    sounds.ApplySoundVolume();
    // Every effect has a last voice: 1 for the second click, 0 for the rest (never played).
    const std::vector<std::pair<std::string, int>> expected{
        {"click.ogg", 1}, {"door.ogg", 0}, {"page.ogg", 0}};
    std::vector<std::pair<std::string, int>> seen;
    for (const SoundCall& call : calls_of(SoundCall::voice_volume)) {
        seen.emplace_back(call.name, call.voice);
        EXPECT_FLOAT_EQ(call.volume, 0.75f) << call.name;
    }
    EXPECT_EQ(seen, expected);
    // Three calls in all, one for each effect: the loop is still streaming, and a call for its
    // stream would make a fourth.
    EXPECT_EQ(engine::headless::sound_calls().size(), expected.size());
}

// The parameter says whether the first loop is stopped by name before the second one starts; both
// ways must end in the same state.
class AmbienceSwap : public SoundBank, public testing::WithParamInterface<bool> {};

TEST_P(AmbienceSwap, LeavesExactlyOneLoopStreaming) {
    const bool stopped_first = GetParam();
    add_files(sounds_folder(), {"scene2.ogg", "scene3.ogg"});
    load_bank({"click.ogg"});
    sounds.PlaySound("scene2", true);
    // Kept now because starting the next loop overwrites the field.
    const int first_loop = sounds.ambience;
    if (stopped_first) sounds.StopSound("scene2");
    sounds.PlaySound("scene3", true);

    EXPECT_EQ(streaming_now(), std::multiset<std::string>{"scene3.ogg"});
    EXPECT_TRUE(calls_of(SoundCall::load).empty()) << "a loop is never decoded whole";
    const auto stops = calls_of(SoundCall::stream_stop);
    // One stop either way: starting the second loop ends a first one that still runs, and sends no
    // second stop for one already ended.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].name, "scene2.ogg");
    EXPECT_EQ(stops[0].voice, first_loop);
    const auto plays = calls_of(SoundCall::stream_play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].name, "scene3.ogg");
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[1].voice, sounds.ambience);
    EXPECT_NE(sounds.ambience, first_loop);

    sounds.StopSound("scene3");
    EXPECT_TRUE(streaming_now().empty());
    // Zero means that no ambience stream is open.
    EXPECT_EQ(sounds.ambience, 0);
}

INSTANTIATE_TEST_SUITE_P(StoppedFirstOrNot, AmbienceSwap, testing::Bool());

TEST_F(SoundBank, AnUnknownEffectPlaysTheFirstAndIsReportedOnce) {
    load_bank({"accept.ogg", "click.ogg"});
    ASSERT_EQ(sounds.entries[0].name, "accept");
    EXPECT_EQ(sounds.IndexOfSound("click"), 1);
    // An unknown name gives 0, which is also the index of the first effect, so the index alone
    // does not tell the two apart.
    EXPECT_EQ(sounds.IndexOfSound("Click"), 0) << "names compare exactly";

    sounds.PlaySound("nothing", false);
    sounds.PlaySound("nothing", false);
    sounds.StopSound("nothing");
    const auto plays = calls_of(SoundCall::play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].name, "accept.ogg");
    const auto stops = calls_of(SoundCall::stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].name, "accept.ogg");
    // The two plays took voices 0 and 1 of the first effect, so the stop reaches voice 1, the
    // later one.
    EXPECT_EQ(stops[0].voice, 1);
    using Missing = std::vector<std::pair<std::string, std::string>>;
    // Two plays and a stop asked for the name, yet it is listed once; the lookup of "Click" above
    // left no report at all.
    EXPECT_EQ(resources::missing_assets(), (Missing{{"sound", "nothing"}}));
}

TEST_F(SoundBank, AnEmptyBankPlaysAndStopsNothing) {
    sounds.LoadSounds(sounds_folder());
    EXPECT_EQ(sounds.count, 0);
    sounds.PlaySound("click", false);
    sounds.StopSound("click");
    sounds.ApplySoundVolume();
    // Nothing was cleared since the set-up, so this also shows that loading an empty folder makes
    // no sound calls.
    EXPECT_TRUE(engine::headless::sound_calls().empty());
    using Missing = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(resources::missing_assets(), (Missing{{"sound", "click"}}));
}

TEST_F(SoundBank, MusicStreamsFromItsFolderAtItsVolume) {
    add_files(music_folder(), {"bgm.ogg"});
    music.SetMusicFolder(music_folder());
    music.volume = 50;
    music.PlayMusic("bgm", true);
    // Setting the field sends nothing by itself; the stream hears of the new volume through
    // ApplyMusicVolume, hence two volume calls, 0.5 from the start and 0.2 from here.
    music.volume = 20;
    music.ApplyMusicVolume();
    music.StopMusic();

    const auto& calls = engine::headless::sound_calls();
    ASSERT_EQ(calls.size(), 4u);
    const int stream = calls[0].voice;
    EXPECT_NE(stream, 0);
    // Unlike the ambience field, the music's stream number is still there after the stop.
    EXPECT_EQ(music.stream, stream);
    // Start and stop calls carry no volume, so theirs is expected to be 0.
    const std::vector<std::pair<SoundCall::Kind, float>> expected{{SoundCall::stream_play, 0},
                                                                  {SoundCall::stream_volume, 0.5f},
                                                                  {SoundCall::stream_volume, 0.2f},
                                                                  {SoundCall::stream_stop, 0}};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i].first) << "call " << i;
        EXPECT_EQ(calls[i].name, "bgm.ogg") << "call " << i;
        EXPECT_EQ(calls[i].voice, stream) << "call " << i;
        EXPECT_FLOAT_EQ(calls[i].volume, expected[i].second) << "call " << i;
    }
    EXPECT_TRUE(calls[0].loop);
}

TEST_F(SoundBank, MissingOrBrokenMusicAndAmbienceFilesAreReportedAndPlaySilently) {
    // Three kinds of bad loop: scene5 is never written, scene6 has only the first bytes of an Ogg
    // file, and scene7 is written as a tone of no length.
    std::FILE* broken = std::fopen((sounds_folder() + "scene6.ogg").c_str(), "wb");
    ASSERT_NE(broken, nullptr);
    std::fputs("OggS but nothing after it", broken);
    std::fclose(broken);
    ASSERT_TRUE(fixture::write_tone_ogg(sounds_folder() + "scene7.ogg", {.seconds = 0}));
    music.SetMusicFolder(music_folder());
    music.PlayMusic("music", true);
    for (const char* scene : {"scene5", "scene6", "scene7"}) {
        sounds.PlaySound(scene, true);
        EXPECT_EQ(sounds.ambience, 0) << scene;
        sounds.StopSound(scene);
    }
    using Missing = std::vector<std::pair<std::string, std::string>>;
    // The list keeps the order in which the names were asked for, the music first.
    EXPECT_EQ(
        resources::missing_assets(),
        (Missing{
            {"music", "music"}, {"sound", "scene5"}, {"sound", "scene6"}, {"sound", "scene7"}}));
    EXPECT_EQ(music.stream, 0);
    // The calls still go out, on the stream that plays nothing.
    const auto plays = calls_of(SoundCall::stream_play);
    // One call for the music and three for the scenes, so the last index is scene7.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[3].name, "scene7.ogg");
    EXPECT_EQ(voices_of(plays), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(voices_of(calls_of(SoundCall::stream_volume)), (std::vector<int>{0, 0, 0, 0}));
}
