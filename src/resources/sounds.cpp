/*
 * Plays sounds by name along two paths: scene names go to one streamed loop, whose handle is kept
 * in ambience, and other names to effects held decoded in a fixed table. PrepareSounds and
 * LoadSounds take their files from the same effect_files listing, so the paths decoded ahead match
 * the ones loaded while the folder stays unchanged. A play takes volume as it starts; a later
 * change reaches the effects through ApplySoundVolume.
 */
#include "resources/sounds.h"

#include <string_view>
#include <vector>

#include "core/paths.h"
#include "engine/app.h"
#include "engine/sound.h"
#include "engine/sounds_ahead.h"
#include "resources/file_list.h"
#include "resources/missing_assets.h"

namespace resources {

tsounds sounds;

namespace {

constexpr std::string_view ambience_extension = ".ogg";

// "scene1" to "scene12" exactly: the scenes' ambience loops.
bool is_scene_name(std::string_view name) {
    constexpr std::string_view prefix = "scene";
    if (!name.starts_with(prefix)) return false;
    const std::string_view number = name.substr(prefix.size());
    // Two digits at most keep value from overflowing, and refusing a leading zero keeps out
    // "scene0" and "scene01"; "scene13" gets past this line and fails the last comparison.
    if (number.empty() || number.size() > 2 || number.front() == '0') return false;
    int value = 0;
    for (char digit : number) {
        if (digit < '0' || digit > '9') return false;
        value = value * 10 + (digit - '0');
    }
    return value <= 12;
}

bool is_ambience_file(std::string_view file) {
    return file.ends_with(ambience_extension) &&
           is_scene_name(file.substr(0, file.size() - ambience_extension.size()));
}

float engine_volume(int volume) {
    return static_cast<float>(volume) / 100.0f;
}

}  // namespace

namespace {

// The effects of the folder in listing order, as many as the bank holds.
std::vector<std::string> effect_files(const std::string& folder) {
    const TF_list files = ListFiles(folder + "*.*");
    std::vector<std::string> effects;
    // The limit counts what is kept, not what is listed, so ambience files take no room from the
    // effects.
    for (int i = 0; i < files.count && effects.size() < tsounds::capacity; ++i) {
        if (!is_ambience_file(files.names[i])) effects.push_back(files.names[i]);
    }
    return effects;
}

}  // namespace

void tsounds::PrepareSounds(const std::string& folder) {
    std::vector<std::string> paths;
    for (const std::string& file : effect_files(folder))
        paths.push_back(folder + file);
    engine::sounds_ahead_start(std::move(paths));
}

void tsounds::LoadSounds(const std::string& folder) {
    for (const std::string& file : effect_files(folder)) {
        // The listing is already cut to capacity, but count carries on from an earlier load, so a
        // second folder could still run past the table.
        if (count >= capacity) break;
        tsound& entry = entries[count];
        entry.sound = engine::sound_load(folder + file, effect_voices);
        entry.name = StripExtension(file);
        // A file that did not decode keeps its entry and name, so later lookups find it instead of
        // falling back to entry 0.
        if (!engine::sound_decoded(entry.sound)) report_missing_asset("sound", entry.name);
        ++count;
    }
}

int tsounds::IndexOfSound(const std::string& name) const {
    for (int i = 0; i < count; ++i) {
        if (entries[i].name == name) return i;
    }
    return 0;
}

tsound* tsounds::effect_for(const std::string& name) {
    const int index = IndexOfSound(name);
    // IndexOfSound gives 0 both for the first entry and for no match, so the name is compared
    // again to tell them apart. In an empty bank 0 >= count already settles it.
    if (index >= count || entries[index].name != name) report_missing_asset("sound", name);
    return count > 0 ? &entries[index] : nullptr;
}

void tsounds::release_ambience() {
    if (ambience == 0) return;
    engine::stream_stop(ambience);
    ambience = 0;
}

void tsounds::PlaySound(const std::string& name, bool loop) {
    if (is_scene_name(name)) {
        // A loop the caller forgot to stop would otherwise play on for good. Streamed, the loop
        // costs the scene's start no more than opening its file.
        release_ambience();
        const std::string path = core::data_folder + "sounds/" + name + ".ogg";
        ambience = engine::stream_play(path, loop);
        if (ambience == 0) report_missing_asset("sound", name);
        engine::stream_set_volume(ambience, engine_volume(volume));
        return;
    }
    tsound* effect = effect_for(name);
    if (effect == nullptr) return;
    effect->channel = engine::sound_play(effect->sound, loop);
    engine::sound_set_volume(effect->sound, effect->channel, engine_volume(volume));
}

void tsounds::StopSound(const std::string& name) {
    if (is_scene_name(name)) {
        release_ambience();
        return;
    }
    tsound* effect = effect_for(name);
    if (effect != nullptr) engine::sound_stop(effect->sound, effect->channel);
}

void tsounds::ReleaseSounds() {
    release_ambience();
    for (int i = 0; i < count; ++i) {
        engine::sound_delete(entries[i].sound);
        // Clears the deleted pointer along with the name and channel, so the table holds no freed
        // sound.
        entries[i] = tsound{};
    }
    count = 0;
}

void tsounds::ApplySoundVolume() {
    for (int i = 0; i < count; ++i) {
        engine::sound_set_volume(entries[i].sound, entries[i].channel, engine_volume(volume));
    }
}

}  // namespace resources
