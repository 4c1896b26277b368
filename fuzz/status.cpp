// The saved scene's status file on any bytes: the mode read is always one the game plays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_folder.h"
#include "level/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static level::tlevel scene;
    scene.scene_name = "scene1";
    scene.quest_count = 0;
    fuzz::write_input(fuzz::save_folder() + "scene1_st.cfg", data, size);
    fuzz::write_input(fuzz::save_folder() + "scene1_qid.cfg", nullptr, 0);
    scene.load_progress();
    if (scene.mode != "quest" && scene.mode != "ispy" && scene.mode != "trail") std::abort();
    return 0;
}
