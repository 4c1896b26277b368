#include "engine/sound_decode.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <set>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/file_read.h"
#include "engine/internal.h"

namespace engine::detail {

namespace {

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
constexpr int kSampleBytes = 2;
constexpr int kSigned = 1;
// ov_read hands out at most one packet per call, so this only bounds a single request.
constexpr std::size_t kMaxRequestBytes = 1 << 16;
// Room past the length the header gives, so that the read which finds the end needs no
// second allocation.
constexpr std::size_t kSlackSamples = 4096;

}  // namespace

OggReader::OggReader() : file_(std::make_unique<OggVorbis_File>()) {}

OggReader::~OggReader() {
    if (open_) ov_clear(file_.get());
}

bool OggReader::open(const std::string& path, bool quietly) {
    if (open_) {
        ov_clear(file_.get());
        open_ = false;
    }
    damaged_ = false;
    std::FILE* source =
        quietly ? open_file_quietly(path, FileKind::sound) : open_file(path, FileKind::sound);
    if (source == nullptr) return false;
    // From here on the decoder owns the stream, unless it refuses it.
    if (ov_open(source, file_.get(), nullptr, 0) != 0) {
        std::fclose(source);
        return false;
    }
    open_ = true;
    const vorbis_info* info = ov_info(file_.get(), -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2) {
        ov_clear(file_.get());
        open_ = false;
        return false;
    }
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    return true;
}

long long OggReader::total_frames() const {
    if (!open_) return -1;
    const ogg_int64_t total = ov_pcm_total(file_.get(), -1);
    return total < 0 ? -1 : static_cast<long long>(total);
}

std::size_t OggReader::read(std::int16_t* out, std::size_t count) {
    if (!open_) return 0;
    char* bytes = reinterpret_cast<char*>(out);
    const std::size_t wanted = count * kSampleBytes;
    std::size_t done = 0;
    while (done < wanted) {
        const std::size_t request = std::min(wanted - done, kMaxRequestBytes);
        int section = 0;
        const long got = ov_read(file_.get(), bytes + done, static_cast<int>(request), kBigEndian,
                                 kSampleBytes, kSigned, &section);
        if (got == OV_HOLE) {
            damaged_ = true;
            continue;  // a gap in the data: vorbisfile resumes after it
        }
        if (got < 0) damaged_ = true;
        // The last page of a whole stream carries the end-of-stream mark.
        if (got == 0 && !file_->os.e_o_s) damaged_ = true;
        if (got <= 0) break;
        // A chained file whose next part changes the channel count cannot go on in this buffer.
        const vorbis_info* info = ov_info(file_.get(), section);
        if (info == nullptr || info->channels != channels_) break;
        done += static_cast<std::size_t>(got);
    }
    return done / kSampleBytes;
}

bool OggReader::rewind() {
    return open_ && ov_pcm_seek(file_.get(), 0) == 0;
}

bool decode_ogg(const std::string& path, Pcm& pcm, bool quietly) {
    pcm = Pcm{};
    OggReader reader;
    if (!reader.open(path, quietly)) return false;
    pcm.channels = reader.channels();
    pcm.rate = reader.rate();

    // The header gives the length, so the samples land in one allocation; a file that says
    // nothing or too little grows by doubling.
    const long long frames = reader.total_frames();
    std::size_t capacity = kSlackSamples;
    if (frames > 0) capacity += static_cast<std::size_t>(frames) * pcm.channels;
    std::size_t filled = 0;
    for (;;) {
        pcm.samples.resize(capacity);
        filled += reader.read(pcm.samples.data() + filled, capacity - filled);
        if (filled < capacity) break;
        capacity *= 2;
    }
    pcm.samples.resize(filled);
    pcm.damaged = reader.damaged();
    return filled > 0;
}

void log_damaged_sound(const std::string& path) {
    static std::set<std::string> logged;
    if (!logged.insert(path).second) return;
    log("Sound: \"" + path + "\" is damaged partway; it plays only as far as it decodes");
}

}  // namespace engine::detail
