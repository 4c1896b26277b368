// The level file, the status file and the quest-value file.
#include "level/level_files.h"

#include "core/paths.h"
#include "effects/particles.h"
#include "engine/app.h"
#include "level/level_text.h"

namespace level {

namespace {

// Reads one block of name, x, y and state.
bool read_object(LevelTextReader& reader, tscene_obj& object) {
    // Each read runs only if the one before it succeeded, and the object is written only when all
    // four values are there. A block cut short therefore leaves the record as it was.
    std::optional<std::string> name = reader.name();
    std::optional<float> x = name ? reader.real() : std::nullopt;
    std::optional<float> y = x ? reader.real() : std::nullopt;
    std::optional<std::string> state = y ? reader.name() : std::nullopt;
    if (!state) return false;
    object.name = std::move(*name);
    object.x = *x;
    object.y = *y;
    object.state = std::move(*state);
    return true;
}

// Table records are reused from scene to scene, so their two particle systems are created once and
// afterwards only emptied.
void fresh_particles(tscene_obj& object) {
    for (effects::TParticleSystem** system : {&object.sparks, &object.sparks2}) {
        if (*system == nullptr) *system = new effects::TParticleSystem();
        effects::clear_particles(**system);
    }
}

void reset_search_object(tscene_obj& object) {
    object.phase = 0;
    object.whooshed = false;
    fresh_particles(object);
}

// Clears what the previous scene left in the reused record. The qid starts at 0 because the level
// file does not hold it; load_progress fills it in later.
void reset_quest_object(tscene_obj& object) {
    object.flying = false;
    object.visited = false;
    object.qid = 0;
    object.slot_x = 0;
    object.get_wait = 0;
    object.hover = 0;
    object.spark_wait = 0;
    object.msg_variant = 0;
    fresh_particles(object);
}

// Reads a count and its blocks into the table; `count` grows with every complete block.
// Blocks beyond the table's capacity are read, to keep the file's layout, and left out.
bool read_table(LevelTextReader& reader, std::array<tscene_obj, table_capacity>& table, int& count,
                void (*reset)(tscene_obj&), const std::string& path) {
    std::optional<int> total = reader.whole_number();
    // A negative or unreadable total is refused before `count` is touched.
    if (!total || *total < 0) return false;
    count = 0;
    for (int i = 0; i < *total; ++i) {
        tscene_obj left_out;
        // With a total of 300, blocks 0 to 256 go into the table and the other 43 are parsed into
        // a temporary. That temporary is never reset, so no particle systems are created for it.
        tscene_obj& object = i < table_capacity ? table[i] : left_out;
        if (!read_object(reader, object)) return false;
        if (i < table_capacity) {
            reset(object);
            count = i + 1;
        }
    }
    if (*total > table_capacity) {
        engine::log_line(path + ": " + std::to_string(*total - table_capacity) +
                         " objects beyond the first " + std::to_string(table_capacity) +
                         " left out");
    }
    return true;
}

// Must keep the order read_table and read_object expect: the count, then name, x, y and state for
// each object.
void write_table(LevelTextWriter& writer, const std::array<tscene_obj, table_capacity>& table,
                 int count) {
    writer.number(count);
    for (int i = 0; i < count; ++i) {
        writer.line(table[i].name);
        writer.position(table[i].x);
        writer.position(table[i].y);
        writer.line(table[i].state);
    }
}

constexpr const char* damaged =
    "is damaged: a count or an object's block is cut short or not a number";

bool known_mode(const std::string& mode) {
    return mode == "quest" || mode == "ispy" || mode == "trail";
}

std::string status_name(const tlevel& scene) {
    return scene.scene_name + "_st.cfg";
}

std::string quest_values_name(const tlevel& scene) {
    return scene.scene_name + "_qid.cfg";
}

}  // namespace

bool tlevel::load_level(const std::string& folder) {
    inv_row_y = core::screen_height - 66;
    inv_scroll = 0;
    // Emptied first, so a scene whose file is missing never plays the previous scene's objects.
    search_count = 0;
    quest_count = 0;
    const std::string path = folder + scene_name + ".cfg";
    std::string reason;
    std::optional<LevelTextReader> reader = LevelTextReader::open(path, &reason);
    // Both tables come from one reader, so the search table must be read first to bring it to the
    // quest table's count. The first failure stops the chain.
    level_loaded = reader &&
                   read_table(*reader, search_objs, search_count, reset_search_object, path) &&
                   read_table(*reader, quest_objs, quest_count, reset_quest_object, path);
    // Without a reader the file could not be opened and `reason` says why; with one, the fault
    // lies in the contents.
    if (!level_loaded) read_problem = path + " " + (reader ? damaged : reason);
    return level_loaded;
}

SaveFile level_file(const tlevel& scene, const std::string& folder) {
    LevelTextWriter writer;
    write_table(writer, scene.search_objs, scene.search_count);
    write_table(writer, scene.quest_objs, scene.quest_count);
    return {folder + scene.scene_name + ".cfg", writer.text()};
}

bool tlevel::save_level(const std::string& folder) {
    return write_save_files({level_file(*this, folder)});
}

// Needs the quest table already filled by load_level: quest_count decides how many values are
// read, and load_level would set them back to 0 if it ran afterwards.
bool tlevel::load_progress() {
    const std::optional<std::string> folder = save_folder();
    if (!folder) return false;
    read_problem.clear();
    // Both files are read whatever the first held, and each fault is named.
    auto note = [this](const std::string& problem) {
        // Two faults are joined into one text, the second after ", and ".
        read_problem += (read_problem.empty() ? "" : ", and ") + problem;
    };
    bool read_well = true;
    const std::string status_path = *folder + status_name(*this);
    std::string reason;
    std::optional<LevelTextReader> status = LevelTextReader::open(status_path, &reason);
    std::optional<std::string> saved_mode = status ? status->whole_line() : std::nullopt;
    if (saved_mode) {
        mode = *saved_mode;
    } else {
        read_well = false;
        note(status_path + " " + (status ? "is empty" : reason));
    }
    if (!known_mode(mode)) {
        // A status file that gave no line has been noted above, so only a line that was read and
        // not recognised is reported here.
        if (saved_mode) note(status_path + " holds no play mode of the game");
        mode = "quest";
        read_well = false;
    }
    const std::string values_path = *folder + quest_values_name(*this);
    std::optional<LevelTextReader> values = LevelTextReader::open(values_path, &reason);
    if (!values) {
        note(values_path + " " + reason);
        return false;
    }
    // Values are matched to objects by table position, not by name. When one is missing, those
    // before it have already been stored.
    for (int i = 0; i < quest_count; ++i) {
        std::optional<int> qid = values->whole_number();
        if (!qid) {
            note(values_path + " is damaged: quest value " + std::to_string(i + 1) +
                 " is missing or not a whole number");
            return false;
        }
        quest_objs[i].qid = *qid;
    }
    return read_well;
}

// The value file carries neither names nor a count, so it fits only a level file written from the
// same table order. Arranging the inventory can change that order, which is why both should be
// saved from the same state.
std::vector<SaveFile> progress_files(const tlevel& scene, const std::string& folder) {
    LevelTextWriter status;
    status.line(scene.mode);
    LevelTextWriter values;
    for (int i = 0; i < scene.quest_count; ++i) {
        values.number(scene.quest_objs[i].qid);
    }
    return {{folder + status_name(scene), status.text()},
            {folder + quest_values_name(scene), values.text()}};
}

bool tlevel::save_progress() {
    const std::optional<std::string> folder = save_folder();
    // Without a save folder nothing is written and the result is false.
    return folder && write_save_files(progress_files(*this, *folder));
}

}  // namespace level
