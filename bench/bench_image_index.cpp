// Image lookup by name in a library of 1000 pictures, against a hash map over the same names
// (folded to one case, as the lookup ignores case) and a plain scan in loading order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/file_list.h"
#include "resources/images.h"

namespace {

constexpr int kImages = 1000;

// Names shaped like the game's picture files: prefixes, object words and numbers, so many
// share their first characters.
std::vector<std::string> make_names() {
    const char* prefixes[] = {"q_", "h_obs", "g", "p", "btn_", "s", "ho_"};
    const char* words[] = {"lamp",   "candle", "key", "door",   "chest",
                           "scroll", "bottle", "map", "statue", "mirror"};
    std::vector<std::string> names;
    for (int i = 0; names.size() < kImages; ++i) {
        std::string name = std::string(prefixes[i % 7]) + words[i / 7 % 10] + std::to_string(i);
        if (i % 3 == 0) name += "_shadow";
        names.push_back(name.substr(0, 16));
    }
    return names;
}

const std::vector<std::string>& names() {
    static const std::vector<std::string> instance = make_names();
    return instance;
}

// The keys in a random order with every third written in capitals, as callers differ.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> instance = [] {
        std::vector<std::string> shuffled = names();
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
        for (size_t i = 0; i < shuffled.size(); i += 3) {
            for (char& c : shuffled[i])
                c = static_cast<char>(std::toupper(c));
        }
        return shuffled;
    }();
    return instance;
}

resources::TAsphyreImages& library() {
    static resources::TAsphyreImages instance = [] {
        resources::TAsphyreImages loaded;
        for (const std::string& name : names())
            loaded.AddImage({name, nullptr});
        return loaded;
    }();
    return instance;
}

std::string folded(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void BM_IndexOf(benchmark::State& state) {
    resources::TAsphyreImages& images = library();
    images.IndexOf(keys()[0]);  // the one sort after loading
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(images.IndexOf(keys()[next]));
        next = (next + 1) % keys().size();
    }
}
BENCHMARK(BM_IndexOf);

void BM_HashMapBaseline(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kImages; ++i)
        map.emplace(folded(names()[i]), i);
    size_t next = 0;
    for (auto _ : state) {
        auto found = map.find(folded(keys()[next]));
        benchmark::DoNotOptimize(found == map.end() ? -1 : found->second);
        next = (next + 1) % keys().size();
    }
}
BENCHMARK(BM_HashMapBaseline);

void BM_LinearScanBaseline(benchmark::State& state) {
    const std::vector<std::string>& all = names();
    size_t next = 0;
    for (auto _ : state) {
        const std::string& key = keys()[next];
        auto found = std::find_if(all.begin(), all.end(), [&](const std::string& name) {
            return resources::CompareNamesNoCase(name, key) == 0;
        });
        benchmark::DoNotOptimize(found);
        next = (next + 1) % keys().size();
    }
}
BENCHMARK(BM_LinearScanBaseline);

// A change costs one sort of the whole order at the next lookup.
void BM_IndexOfAfterAChange(benchmark::State& state) {
    resources::TAsphyreImages& images = library();
    for (auto _ : state) {
        images.Delete(images.AddImage({"scratch", nullptr}));
        benchmark::DoNotOptimize(images.IndexOf(keys()[0]));
    }
}
BENCHMARK(BM_IndexOfAfterAChange);

}  // namespace

BENCHMARK_MAIN();
