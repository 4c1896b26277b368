/*
 * Encodes interleaved floats to an Ogg Vorbis file through libvorbis and libogg. Headers go out
 * first, then the samples are handed over in small blocks, and after each block drain moves
 * finished packets into the Ogg stream and completed pages to disk. An end marker and a last flush
 * push out what the libraries still hold. Encoder owns the library state, and the calls depend on
 * that order.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace synth {
namespace {

constexpr int kSerial = 0x51554C4D;  // any fixed number; a random one would change every file
constexpr long kBlock = 1024;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Members are set up in dependency order and cleared in reverse. Copying is deleted because the
// library structs point to each other and own memory that a copy would free twice.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    Encoder(int channels, int rate, float quality) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
            // A constructor that throws never reaches the destructor, so info has to be cleared
            // here.
            vorbis_info_clear(&info);
            throw std::runtime_error("the encoder refuses these settings");
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kSerial);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void write_page(const ogg_page& page, std::FILE* file) {
    const bool ok = std::fwrite(page.header, 1, page.header_len, file) == size_t(page.header_len) &&
                    std::fwrite(page.body, 1, page.body_len, file) == size_t(page.body_len);
    if (!ok) throw std::runtime_error("write failed");
}

void write_headers(Encoder& enc, std::FILE* file) {
    ogg_packet identity, comments, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &identity, &comments, &codebooks);
    ogg_stream_packetin(&enc.stream, &identity);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page;
    // Flush, unlike pageout, emits pages that are not full, so the audio starts on a fresh page as
    // the Vorbis format requires.
    while (ogg_stream_flush(&enc.stream, &page) != 0)
        write_page(page, file);
}

// Takes every block the encoder has ready and writes the pages that fill up.
void drain(Encoder& enc, std::FILE* file) {
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
        // With no packet passed in, the block goes through the bitrate manager, which hands out
        // the packets below.
        vorbis_analysis(&enc.block, nullptr);
        vorbis_bitrate_addblock(&enc.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
            ogg_stream_packetin(&enc.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&enc.stream, &page) != 0)
                write_page(page, file);
        }
    }
}

}  // namespace

void write_ogg_vorbis(const std::string& path, const std::vector<float>& interleaved, int channels,
                      int rate, float quality) {
    // Opening truncates an existing file, and the file is closed on exceptions too.
    File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error(path + ": cannot write");
    Encoder enc(channels, rate, quality);
    write_headers(enc, file.get());
    // Counts whole frames; a trailing partial one is dropped, so 7 stereo samples give 3 frames.
    const long frames = static_cast<long>(interleaved.size()) / channels;
    for (long done = 0; done < frames; done += kBlock) {
        // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
        const long count = std::min(kBlock, frames - done);
        float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = interleaved[(done + i) * channels + c];
        }
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
        drain(enc, file.get());
    }
    // A count of zero tells the encoder that the input has ended, which lets drain collect the
    // final blocks. Without it the tail of the sound would stay in the encoder.
    vorbis_analysis_wrote(&enc.dsp, 0);
    drain(enc, file.get());
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page) != 0)
        write_page(page, file.get());
}

}  // namespace synth
