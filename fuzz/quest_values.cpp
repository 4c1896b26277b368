// The saved scene's quest-value file on any bytes, for a scene of a few quest objects.
#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "level/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static level::tlevel scene;
    scene.scene_name = "scene1";
    scene.quest_count = 5;
    static const std::uint8_t status[] = {'q', 'u', 'e', 's', 't', '\r', '\n'};
    fuzz::write_input(fuzz::save_folder() + "scene1_st.cfg", status, sizeof status);
    fuzz::write_input(fuzz::save_folder() + "scene1_qid.cfg", data, size);
    scene.load_progress();
    return 0;
}
