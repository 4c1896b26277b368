// The level-file reader on any bytes, read from a file as the game reads it; the tables it
// fills stay within their capacity and are written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_folder.h"
#include "level/level.h"
#include "level/level_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static level::tlevel scene;
    scene.scene_name = "scene1";
    fuzz::write_input(fuzz::folder() + "levels/scene1.cfg", data, size);
    scene.load_level(fuzz::folder() + "levels/");
    if (scene.search_count < 0 || scene.search_count > level::table_capacity ||
        scene.quest_count < 0 || scene.quest_count > level::table_capacity) {
        std::abort();
    }
    level::level_file(scene, fuzz::folder());
    return 0;
}
