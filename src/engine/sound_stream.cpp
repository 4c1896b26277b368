// Music and ambience streams: each one decodes on a thread of its own into a small ring of
// buffers queued on one source. The main thread only creates, stops and turns the volume of a
// stream; the thread owns the decoder and the queue, and the two meet only at the stop request.
#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/internal.h"
#include "engine/sound.h"
#include "engine/sound_decode.h"

namespace engine {

namespace {

using headless::SoundCall;

// Four chunks of 8192 frames hold about 0.7 s at 44.1 kHz: ample for a thread that looks at
// its queue every 10 ms.
constexpr int kQueueBuffers = 4;
constexpr std::size_t kChunkFrames = 8192;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

struct Stream {
    std::string path;
    bool loop = false;
    detail::OggReader reader;
    ALuint source = 0;
    ALuint buffers[kQueueBuffers] = {};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;  // guarded by mutex
    std::thread thread;
};

struct Streams {
    std::map<int, std::unique_ptr<Stream>> playing;  // only those with output
    std::vector<std::string> names{""};              // by handle, for every handle given out
};

Streams& streams() {
    static Streams all;
    return all;
}

// Fills `chunk` as far as the file goes; a looping stream goes on from the file's start in
// the same chunk, so the loop has no gap.
std::size_t next_chunk(Stream& stream, std::vector<std::int16_t>& chunk) {
    std::size_t filled = 0;
    bool just_rewound = false;
    while (filled < chunk.size()) {
        const std::size_t got = stream.reader.read(chunk.data() + filled, chunk.size() - filled);
        filled += got;
        if (filled == chunk.size()) break;
        if (got == 0 && just_rewound) break;  // nothing after a rewind: the loop would spin
        if (!stream.loop || !stream.reader.rewind()) break;
        just_rewound = true;
    }
    return filled;
}

bool queue_chunk(Stream& stream, ALuint buffer, std::vector<std::int16_t>& chunk) {
    const std::size_t samples = next_chunk(stream, chunk);
    if (samples == 0) return false;
    const ALenum format = stream.reader.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, chunk.data(), static_cast<ALsizei>(samples * sizeof(chunk[0])),
                 stream.reader.rate());
    alSourceQueueBuffers(stream.source, 1, &buffer);
    return true;
}

// Refills what the source has played; true while there is something left to hear.
bool feed(Stream& stream, std::vector<std::int16_t>& chunk, bool& ended) {
    // The state comes first: a source found stopped has played all of its queue, so after the
    // refill nothing stale is left in it to be played again.
    ALint state = AL_STOPPED;
    ALint processed = 0;
    alGetSourcei(stream.source, AL_SOURCE_STATE, &state);
    alGetSourcei(stream.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(stream.source, 1, &buffer);
        if (!ended && !queue_chunk(stream, buffer, chunk)) ended = true;
    }
    if (state == AL_PLAYING) return true;
    ALint queued = 0;
    alGetSourcei(stream.source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) return false;
    alSourcePlay(stream.source);  // the queue ran dry before it was refilled: go on
    return true;
}

void run(Stream& stream) {
    std::vector<std::int16_t> chunk(kChunkFrames * stream.reader.channels());
    bool ended = false;
    for (ALuint buffer : stream.buffers) {
        if (!queue_chunk(stream, buffer, chunk)) {
            ended = true;
            break;
        }
    }
    alSourcePlay(stream.source);
    std::unique_lock lock(stream.mutex);
    while (!stream.stopping) {
        lock.unlock();
        const bool audible = feed(stream, chunk, ended);
        lock.lock();
        if (!audible) break;
        stream.wake.wait_for(lock, kPollInterval, [&stream] { return stream.stopping; });
    }
}

bool start_output(Stream& stream) {
    alGetError();
    alGenSources(1, &stream.source);
    alGenBuffers(kQueueBuffers, stream.buffers);
    if (alGetError() != AL_NO_ERROR) return false;
    stream.thread = std::thread(run, std::ref(stream));
    return true;
}

void end_output(Stream& stream) {
    if (stream.thread.joinable()) {
        {
            std::lock_guard lock(stream.mutex);
            stream.stopping = true;
        }
        stream.wake.notify_one();
        stream.thread.join();
    }
    // The thread that read the file has ended.
    if (stream.reader.damaged()) detail::log_damaged_sound(stream.path);
    if (stream.source != 0) {
        alSourceStop(stream.source);
        alSourcei(stream.source, AL_BUFFER, 0);  // unqueues whatever is left
        alDeleteSources(1, &stream.source);
    }
    alDeleteBuffers(kQueueBuffers, stream.buffers);
}

const std::string& name_of(int stream) {
    const auto& names = streams().names;
    return stream > 0 && stream < static_cast<int>(names.size()) ? names[stream] : names[0];
}

int open_stream(const std::string& path, const std::string& name, bool loop) {
    auto stream = std::make_unique<Stream>();
    stream->path = path;
    stream->loop = loop;
    // A file whose header promises no samples at all would play nothing: it counts as missing,
    // as it does for a sound decoded whole.
    if (!stream->reader.open(path) || stream->reader.total_frames() == 0) {
        detail::log("Sound: cannot open the stream \"" + path + "\"");
        return 0;
    }
    Streams& all = streams();
    const int handle = static_cast<int>(all.names.size());
    all.names.push_back(name);
    if (!sound_available()) return handle;
    if (start_output(*stream)) {
        all.playing.emplace(handle, std::move(stream));
    } else {
        end_output(*stream);
        detail::log("Sound: no room for the stream \"" + path + "\", it plays silently");
    }
    return handle;
}

}  // namespace

int stream_play(const std::string& path, bool loop) {
    const std::string name = std::filesystem::path(path).filename().string();
    const int handle = open_stream(path, name, loop);
    detail::record_sound({SoundCall::stream_play, name, handle, loop});
    return handle;
}

void stream_stop(int stream) {
    auto& playing = streams().playing;
    const auto found = playing.find(stream);
    if (found != playing.end()) {
        end_output(*found->second);
        playing.erase(found);
    }
    detail::record_sound({SoundCall::stream_stop, name_of(stream), stream});
}

void stream_set_volume(int stream, float volume) {
    const auto& playing = streams().playing;
    const auto found = playing.find(stream);
    if (found != playing.end()) {
        alSourcef(found->second->source, AL_GAIN, std::max(volume, 0.0f));
    }
    detail::record_sound({SoundCall::stream_volume, name_of(stream), stream, false, volume});
}

void stream_stop_all() {
    while (!streams().playing.empty())
        stream_stop(streams().playing.begin()->first);
}

}  // namespace engine
