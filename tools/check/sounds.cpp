#include "sounds.h"

#include <vorbis/vorbisfile.h>

#include <optional>
#include <string>

#include "engine/file_read.h"
#include "resources/file_list.h"

namespace check {

namespace {

std::string vorbis_error(long code) {
    switch (code) {
        case OV_EREAD:
            return "the file cannot be read";
        case OV_ENOTVORBIS:
            return "it is not Ogg Vorbis";
        case OV_EVERSION:
            return "its Vorbis version is unknown";
        case OV_EBADHEADER:
            return "its Vorbis header is damaged";
        case OV_HOLE:
            return "data is missing or damaged";
        case OV_EBADLINK:
            return "a stream section is damaged";
        default:
            return "error " + std::to_string(code);
    }
}

// Decodes the whole file, as the game does at loading (effects) or while playing (music).
std::optional<std::string> sound_problem(const std::string& path) {
    std::string reason;
    std::FILE* source = engine::open_file(path, engine::FileKind::sound, &reason);
    if (!source) return reason;
    OggVorbis_File file;
    if (int opened = ov_open(source, &file, nullptr, 0); opened != 0) {
        std::fclose(source);
        return "does not open: " + vorbis_error(opened);
    }
    char samples[16384];
    int section = 0;
    long decoded = 0;
    long read = 0;
    while ((read = ov_read(&file, samples, sizeof samples, 0, 2, 1, &section)) > 0)
        decoded += read;
    ov_clear(&file);
    if (read < 0) return "does not decode to its end: " + vorbis_error(read);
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
