// Sounds decoded ahead on a worker thread: a load takes the samples decoded ahead, once, and
// loads everything else in the usual way.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/headless.h"
#include "engine/sound.h"
#include "engine/sounds_ahead.h"
#include "harness/headless_game.h"
#include "ogg_fixture.h"

namespace {

// Replaces the whole content, so a load that still gives sound after this cannot have read it from
// the file.
void spoil(const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "no longer Ogg Vorbis";
}

// Deletes the sound before returning, so each call makes a load of its own and two calls on one
// path can be compared.
bool loads_decoded(const std::string& path) {
    engine::Sound* sound = engine::sound_load(path, 1);
    const bool decoded = engine::sound_decoded(sound);
    engine::sound_delete(sound);
    return decoded;
}

}  // namespace

TEST(SoundsAhead, ALoadTakesWhatWasDecodedAheadOnce) {
    engine::headless::enable({});
    harness::TempDir folder;
    const std::string first = folder.path() + "first.ogg";
    const std::string second = folder.path() + "second.ogg";
    const std::string other = folder.path() + "other.ogg";
    for (const std::string& path : {first, second, other})
        ASSERT_TRUE(fixture::write_tone_ogg(path));
    // The third path is never written: a missing file in the list must not keep the others from
    // being decoded.
    engine::sounds_ahead_start({first, second, folder.path() + "gone.ogg"});

    EXPECT_TRUE(loads_decoded(first));  // waits for the decoding to end
    // Must follow the load above: until that wait is over the worker may still be reading this
    // file.
    spoil(second);
    EXPECT_TRUE(loads_decoded(second)) << "decoded before its file was spoilt";
    // The samples are gone with the first load, so this one falls back to the spoilt file and
    // fails.
    EXPECT_FALSE(loads_decoded(second)) << "taken once, then read again";
    EXPECT_TRUE(loads_decoded(other)) << "not decoded ahead, loaded as usual";
    EXPECT_FALSE(loads_decoded(folder.path() + "gone.ogg"));
}

TEST(SoundsAhead, WhatIsDiscardedIsDecodedAgain) {
    engine::headless::enable({});
    harness::TempDir folder;
    const std::string path = folder.path() + "tone.ogg";
    ASSERT_TRUE(fixture::write_tone_ogg(path));
    engine::sounds_ahead_start({path});
    // Comes before the spoiling, so a load that still succeeded would show that the old samples
    // had survived the discard.
    engine::sounds_ahead_discard();
    spoil(path);
    EXPECT_FALSE(loads_decoded(path));
}
