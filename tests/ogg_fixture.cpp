/*
 * Synthesizes a sine tone and stores it as an Ogg Vorbis file through libvorbis and libogg.
 * write_tone_ogg opens the file, lets the Encoder's constructor write the stream headers, feeds
 * samples in blocks through add and ends with finish. Inside the Encoder, samples become analysis
 * blocks, then packets, then pages, which go to disk as they fill. A failed page write is
 * remembered and surfaces in finish's result.
 */
#include "ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace fixture {

namespace {

constexpr float kQuality = 0.4f;
constexpr long kBlockFrames = 1024;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

class Encoder {
public:
    Encoder(std::FILE* out, int channels, int rate) : out_(out) {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
        ready_ = vorbis_encode_init_vbr(&info_, channels, rate, kQuality) == 0;
        // On failure dsp_, block_ and stream_ stay uninitialised, which is why the destructor
        // clears them only when ready_ is set.
        if (!ready_) return;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, 1);
        write_headers();
    }

    ~Encoder() {
        if (ready_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        // Cleared last, because dsp_ keeps a pointer to info_.
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    bool ready() const { return ready_; }

    // Hands the encoder `frames` frames to fill: fill(channel buffers, frames).
    template <typename Fill>
    void add(long frames, Fill fill) {
        // libvorbis lends one float array per channel with room for `frames` samples; the call
        // after it says how many were filled.
        fill(vorbis_analysis_buffer(&dsp_, static_cast<int>(frames)), frames);
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        drain();
    }

    bool finish() {
        // Zero frames marks the end of the stream, so the drain also gets the last packets. The
        // flush then forces out the page that is still partly filled.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
        while (ogg_stream_flush(&stream_, &page_) != 0)
            write_page();
        return ok_;
    }

private:
    void write_headers() {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Flushing instead of waiting for a full page makes the audio start on a new page, as
        // Vorbis requires.
        while (ogg_stream_flush(&stream_, &page_) != 0)
            write_page();
    }

    void drain() {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page_) != 0)
                    write_page();
            }
        }
    }

    void write_page() {
        // Once a write has failed, the short circuit skips the later ones and ok_ stays false.
        ok_ = ok_ && std::fwrite(page_.header, 1, page_.header_len, out_) ==
                         static_cast<std::size_t>(page_.header_len);
        ok_ = ok_ && std::fwrite(page_.body, 1, page_.body_len, out_) ==
                         static_cast<std::size_t>(page_.body_len);
    }

    std::FILE* out_;
    bool ready_ = false;
    bool ok_ = true;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    ogg_page page_;
};

}  // namespace

bool write_tone_ogg(const std::string& path, const Tone& tone) {
    File out(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!out) return false;
    Encoder encoder(out.get(), tone.channels, tone.rate);
    if (!encoder.ready()) return false;

    // The default tone has 0.2 * 44100 = 8820 frames: eight blocks of 1024, then one of 628.
    const long total = std::lround(tone.seconds * tone.rate);
    const double step = 2.0 * std::numbers::pi * tone.frequency / tone.rate;
    for (long done = 0; done < total;) {
        const long frames = std::min(kBlockFrames, total - done);
        encoder.add(frames, [&](float** channels, long count) {
            for (long i = 0; i < count; ++i) {
                // Counting from done + i keeps the sine's phase continuous across blocks.
                const float value =
                    tone.amplitude * static_cast<float>(std::sin(step * (done + i)));
                for (int c = 0; c < tone.channels; ++c)
                    channels[c][i] = value;
            }
        });
        done += frames;
    }
    return encoder.finish();
}

}  // namespace fixture
