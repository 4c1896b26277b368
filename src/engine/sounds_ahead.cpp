#include "engine/sounds_ahead.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/sound_decode.h"

namespace engine {

namespace {

struct Ahead {
    std::thread worker;
    std::mutex mutex;
    bool stopping = false;  // guarded by the mutex
    // The worker's until it has been joined; then the main thread's.
    std::map<std::string, detail::Pcm> decoded;
};

Ahead& ahead() {
    static Ahead state;
    return state;
}

void decode_all(const std::vector<std::string>& paths) {
    Ahead& a = ahead();
    for (const std::string& path : paths) {
        {
            std::lock_guard lock(a.mutex);
            if (a.stopping) return;
        }
        detail::Pcm pcm;
        // A file it cannot decode is left to the main thread, which says why in the log.
        if (detail::decode_ogg(path, pcm, true)) a.decoded.emplace(path, std::move(pcm));
    }
}

void join_worker() {
    Ahead& a = ahead();
    if (a.worker.joinable()) a.worker.join();
}

}  // namespace

void sounds_ahead_start(std::vector<std::string> paths) {
    sounds_ahead_discard();
    ahead().worker = std::thread([paths = std::move(paths)] { decode_all(paths); });
}

void sounds_ahead_discard() {
    Ahead& a = ahead();
    {
        std::lock_guard lock(a.mutex);
        a.stopping = true;
    }
    join_worker();
    a.decoded.clear();
    std::lock_guard lock(a.mutex);
    a.stopping = false;
}

bool detail::sound_ahead_take(const std::string& path, Pcm& pcm) {
    // The decoding goes on unless everything is taken; waiting for it costs the frame no CPU.
    join_worker();
    auto& decoded = ahead().decoded;
    const auto found = decoded.find(path);
    if (found == decoded.end()) return false;
    pcm = std::move(found->second);
    decoded.erase(found);
    return true;
}

}  // namespace engine
