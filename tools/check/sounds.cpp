/*
 * Walks the two sound folders and decodes each file in full, reporting at most one problem per
 * file under its path inside the data folder. sound_problem gives the reason as text, or nothing
 * when the file passes, and check_sounds turns a reason into a finding.
 */
#include "sounds.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_read.h"
#include "engine/sound_decode.h"
#include "resources/file_list.h"

namespace check {

namespace {

// Decodes the whole file with the game's own decoder, as the game does at loading (effects)
// or while playing (music and ambience).
std::optional<std::string> sound_problem(const std::string& path) {
    std::string reason;
    std::FILE* source = engine::open_file(path, engine::FileKind::sound, &reason);
    if (!source) return reason;
    // Opened only to learn why a file cannot be read; the decoder opens it again by path.
    std::fclose(source);
    engine::detail::OggReader reader;
    if (!reader.open(path)) return "is no Ogg Vorbis sound of one or two channels";
    std::vector<std::int16_t> samples(16384);
    long long decoded = 0;
    while (std::size_t got = reader.read(samples.data(), samples.size()))
        decoded += static_cast<long long>(got);
    // Tested before emptiness, so a file broken from its first sample is reported as damaged after
    // 0.00 seconds.
    if (reader.damaged()) {
        char seconds[32];
        // decoded counts the samples of all channels together: 88200 samples in two channels at
        // 44100 Hz make 1.00 second.
        std::snprintf(
            seconds, sizeof seconds, "%.2f",
            static_cast<double>(decoded) / reader.channels() / std::max(reader.rate(), 1));
        return std::string("is damaged after ") + seconds +
               " seconds of sound; the game plays it only that far";
    }
    if (decoded == 0) return "holds no sound";
    return std::nullopt;
}

}  // namespace

int check_sounds(Findings& findings) {
    int checked = 0;
    for (const std::string folder : {"sounds/", "music/"}) {
        const resources::TF_list files = resources::ListFiles(findings.folder() + folder + "*.*");
        for (int i = 0; i < files.count; ++i) {
            const std::string path = folder + files.names[i];
            if (auto problem = sound_problem(findings.folder() + path))
                findings.add(path, 0, *problem);
        }
        checked += files.count;
    }
    return checked;
}

}  // namespace check
