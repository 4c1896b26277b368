// A saved close-up list on any bytes; its entries stay within the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_folder.h"
#include "level/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static level::tlevel scene;
    scene.scene_name = "scene1";
    fuzz::write_input(fuzz::save_folder() + "h_fuzz.cfg", data, size);
    scene.load_ho_list("h_fuzz", 0);
    if (scene.ho_count < 0 || scene.ho_count > level::table_capacity) std::abort();
    return 0;
}
