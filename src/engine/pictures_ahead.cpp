#include "engine/pictures_ahead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/file_read.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "engine/texture_decode.h"
#include "engine/texture_gpu.h"

namespace engine {

namespace {

// The worker's share of a frame, in pixels decoded: small enough that a frame of the start
// animation with the share in it stays well within a frame's time even on a single core, and
// large enough that a scene's four or five million pixels are ready within about half a second.
constexpr std::size_t kPixelsPerFrame = 150000;
// Copying and converting a decoded picture for the renderer costs about a quarter of
// decoding it.
constexpr std::size_t kConversionShare = 4;

struct Finished {
    std::string path;
    std::optional<detail::ReadyPicture> picture;  // nothing: left to the usual load
};

struct Ahead {
    std::mutex mutex;
    std::condition_variable wake;  // the worker's: more share, or stop
    std::condition_variable idle;  // the main thread's: the worker used its share
    // Guarded by the mutex.
    std::size_t allowance = 0;  // the work the worker may have done by now
    bool stopping = false;
    bool waiting = false;            // the worker waits for more share...
    unsigned seen_grant = 0;         // ...having seen the allowance of this grant
    unsigned grant = 0;              // the frames' grants of share
    bool through = false;            // the worker has gone through its list
    std::vector<Finished> finished;  // not yet made into textures
    // The main thread's alone.
    std::thread worker;
    std::map<std::string, Texture*> made;  // nullptr: left to the usual load
};

Ahead& ahead() {
    static Ahead state;
    return state;
}

// Waits until the worker's share allows `work` in all; false when it is to stop instead.
bool wait_for_share(std::size_t work) {
    Ahead& a = ahead();
    std::unique_lock lock(a.mutex);
    for (;;) {
        a.seen_grant = a.grant;
        if (a.stopping || work <= a.allowance) break;
        a.waiting = true;
        a.idle.notify_all();
        a.wake.wait(lock);
    }
    a.waiting = false;
    return !a.stopping;
}

bool stopped() {
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    return a.stopping;
}

// The picture ready for the renderer, or nothing when the file cannot be read or decoded;
// false when the worker was stopped on the way.
bool prepare(const std::string& path, bool software, std::size_t& spent,
             std::optional<detail::ReadyPicture>& ready) {
    const std::optional<std::string> bytes = read_file_quietly(
        path, FileKind::picture, detail::picture_head_bytes, detail::picture_head_problem);
    if (!bytes) return !stopped();
    std::string failure;
    const std::size_t before = spent;
    std::optional<detail::DecodedPicture> decoded = detail::decode_picture(
        *bytes, failure, [before](std::size_t pixels) { return wait_for_share(before + pixels); });
    if (!decoded) return !stopped();
    const std::size_t pixels = static_cast<std::size_t>(decoded->width) * decoded->height;
    spent += pixels + pixels / kConversionShare;
    if (!wait_for_share(spent)) return false;
    ready =
        detail::ready_picture(decoded->width, decoded->height, std::move(decoded->rgba), software);
    return true;
}

void work_through(const std::vector<std::string>& paths, bool software) {
    Ahead& a = ahead();
    std::size_t spent = 0;
    for (const std::string& path : paths) {
        std::optional<detail::ReadyPicture> ready;
        if (!prepare(path, software, spent, ready)) return;
        std::lock_guard lock(a.mutex);
        a.finished.push_back({path, std::move(ready)});
    }
    std::lock_guard lock(a.mutex);
    a.through = true;
    a.idle.notify_all();
}

void make_textures(std::vector<Finished>& finished) {
    auto& made = ahead().made;
    for (Finished& done : finished) {
        Texture* texture =
            done.picture ? detail::make_ready_texture(std::move(*done.picture)) : nullptr;
        const auto [at, added] = made.try_emplace(done.path, texture);
        if (!added) {
            texture_delete(at->second);
            at->second = texture;
        }
    }
    finished.clear();
}

std::vector<Finished> take_finished() {
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    return std::exchange(a.finished, {});
}

void stop_worker() {
    Ahead& a = ahead();
    if (!a.worker.joinable()) return;
    {
        std::lock_guard lock(a.mutex);
        a.stopping = true;
    }
    a.wake.notify_all();
    a.worker.join();
}

}  // namespace

void pictures_ahead_start(std::vector<std::string> paths) {
    pictures_ahead_discard();
    // The decoders load their libraries at their first use; that happens here, not on the
    // worker at the same time as a load on the main thread.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const bool software = detail::render().software;
    ahead().worker = std::thread([paths = std::move(paths), software] {
        work_through(paths, software);
        // SDL keeps a thread's error message until the thread hands it back; a thread that
        // SDL did not make must do so itself.
        SDL_TLSCleanup();
    });
}

Texture* pictures_ahead_take(const std::string& path) {
    Ahead& a = ahead();
    if (a.worker.joinable()) {
        stop_worker();
        std::vector<Finished> finished = take_finished();
        make_textures(finished);
    }
    const auto found = a.made.find(path);
    if (found == a.made.end()) return nullptr;
    Texture* texture = found->second;
    a.made.erase(found);
    return texture;
}

void pictures_ahead_discard() {
    Ahead& a = ahead();
    stop_worker();
    for (const auto& [path, texture] : a.made)
        texture_delete(texture);
    a.made.clear();
    std::lock_guard lock(a.mutex);
    a.finished.clear();
    a.allowance = 0;
    a.stopping = false;
    a.waiting = false;
    a.seen_grant = a.grant = 0;
    a.through = false;
}

int pictures_ahead_held() {
    Ahead& a = ahead();
    int held = 0;
    for (const auto& [path, texture] : a.made)
        held += texture != nullptr;
    std::lock_guard lock(a.mutex);
    for (const Finished& done : a.finished)
        held += done.picture.has_value();
    return held;
}

// Gives the worker its share of this frame and makes textures of what it has finished; the
// worker ends once it is through its list. Headless, the frame waits while the worker uses
// its share, so that a run decodes the same pictures in the same frames every time (and the
// frame benchmark counts the work in the frame it was given to).
void detail::pictures_ahead_step() {
    Ahead& a = ahead();
    if (!a.worker.joinable()) return;
    std::unique_lock lock(a.mutex);
    a.allowance += kPixelsPerFrame;
    ++a.grant;
    a.wake.notify_all();
    if (state().headless) {
        a.idle.wait(lock, [&a] { return (a.waiting && a.seen_grant == a.grant) || a.through; });
    }
    const bool through = a.through;
    std::vector<Finished> finished = std::exchange(a.finished, {});
    lock.unlock();
    make_textures(finished);
    if (through) a.worker.join();
}

}  // namespace engine
