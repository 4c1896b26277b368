#pragma once
// The particles of the quest objects: the glimmer of close-up spots and hotspots, the rare
// sparkle of things worth a look, the bursts of clicks, uses, flights into the bar and
// rewards.
#include "level/level.h"

namespace level {

// The overlay system (over every window) and the scene system (over the scene).
effects::TParticleSystem* flash_fx();
effects::TParticleSystem* pspark_fx();

// A rising spark under a close-up spot or puzzle hotspot, at most every 60 ms.
void spot_sparkle(tscene_obj& object);
// A sparkle over an object that loc_spark names, after a random wait that grows with the
// chapter reached.
void ambient_sparkle(tscene_obj& object);
// The green flash at the pointer when something in the scene is clicked.
void click_burst();
// Golden sparks over the whole picture of a quest object that a rule changed.
void burst_over(int index);
// Every 20 ms: sparks around an item flying into the bar, and around a reward.
void flight_burst(tscene_obj& object);
void reward_burst(tscene_obj& object);

}  // namespace level
