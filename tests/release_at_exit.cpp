// Every test process ends as the game does: with the image libraries and the sound bank
// emptied, so that the sanitizer build sees nothing of the game's left unreleased.
#include <gtest/gtest.h>

#include "resources/images.h"
#include "resources/sounds.h"

namespace {

class ReleaseAtExit : public testing::Environment {
public:
    void TearDown() override {
        resources::ReleaseImages();
        resources::sounds.ReleaseSounds();
    }
};

[[maybe_unused]] testing::Environment* const release_at_exit =
    testing::AddGlobalTestEnvironment(new ReleaseAtExit);

}  // namespace
