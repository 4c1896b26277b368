// Key lookup in a full text table against the plainest scan over the same pairs.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "resources/loc_file.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keys shaped like the game's (scene, object, variant), so compares share long prefixes.
Pairs make_pairs() {
    Pairs pairs;
    for (int i = 0; i < resources::TLocFile::kCapacity; ++i) {
        pairs.emplace_back("scene" + std::to_string(i % 12 + 1) + "_q_object" + std::to_string(i),
                           "A line of text for entry " + std::to_string(i));
    }
    return pairs;
}

const Pairs& pairs() {
    static const Pairs instance = make_pairs();
    return instance;
}

const resources::TLocFile& table() {
    static const resources::TLocFile instance = [] {
        resources::TLocFile loaded;
        for (const auto& [key, text] : pairs())
            loaded.Add(key, text);
        return loaded;
    }();
    return instance;
}

// The baseline: the same pairs, scanned from the last as the table does, nothing else.
const std::string& baseline_get(const Pairs& pairs, const std::string& key) {
    static const std::string missing = "NULL";
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
        if (it->first == key) return it->second;
    }
    return missing;
}

struct Probe {
    const char* name;
    std::string key;
};

std::vector<Probe> probes() {
    // The scan starts at the back, so the front entry is the longest hit.
    return {{"hit_front", pairs().front().first},
            {"hit_back", pairs().back().first},
            {"miss", "scene1_q_object_missing"}};
}

}  // namespace

int main(int argc, char** argv) {
    for (const Probe& probe : probes()) {
        benchmark::RegisterBenchmark((std::string("TLocFile_Get/") + probe.name).c_str(),
                                     [key = probe.key](benchmark::State& state) {
                                         const resources::TLocFile& loc = table();
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(loc.Get(key));
                                     });
        benchmark::RegisterBenchmark((std::string("baseline_scan/") + probe.name).c_str(),
                                     [key = probe.key](benchmark::State& state) {
                                         const Pairs& plain = pairs();
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(baseline_get(plain, key));
                                         }
                                     });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
