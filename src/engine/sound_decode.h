#pragma once
// Ogg Vorbis to 16-bit PCM in the machine's byte order, for the fully decoded effects and for
// the music streams. The Vorbis headers stay inside sound_decode.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

namespace engine::detail {

// An open Ogg Vorbis file read front to back, with a rewind for looping streams.
class OggReader {
public:
    OggReader();
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    // False when the file is missing, is no Ogg Vorbis file or has more than two channels.
    // Quietly, it says nothing to the log of a file it cannot open (see open_file_quietly).
    bool open(const std::string& path, bool quietly = false);
    bool is_open() const { return open_; }
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Sample frames in the whole file, or -1 when the file does not say.
    long long total_frames() const;

    // Fills `out` with up to `count` interleaved samples and gives how many it wrote;
    // fewer than asked only at the end of the file or on a decoding error.
    std::size_t read(std::int16_t* out, std::size_t count);
    bool rewind();
    // Reading has met damage: data missing or garbled on the way, or a file that ends before
    // its stream's last page, as a cut file does.
    bool damaged() const { return damaged_; }

private:
    std::unique_ptr<OggVorbis_File> file_;
    bool open_ = false;
    bool damaged_ = false;
    int channels_ = 0;
    int rate_ = 0;
};

struct Pcm {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int rate = 0;
    bool damaged = false;  // the samples end where the damage begins
};

// Decodes a whole file; false when it cannot be opened or holds no samples.
bool decode_ogg(const std::string& path, Pcm& pcm, bool quietly = false);

// The samples of `path` decoded ahead (sounds_ahead.h), waiting for the decoding to end first;
// false when the file was not decoded ahead or could not be, and is decoded in the usual way.
bool sound_ahead_take(const std::string& path, Pcm& pcm);

// Says in the log, once for each file however often it is played, that a sound stops short
// where its file is damaged. Main thread only.
void log_damaged_sound(const std::string& path);

}  // namespace engine::detail
