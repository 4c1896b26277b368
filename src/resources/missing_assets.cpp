/*
 * Records each missing asset once, as a kind and a name, in the order of first report. A set
 * recognises repeats, while a vector keeps the order for readers.
 */
#include "resources/missing_assets.h"

#include <set>
#include <string_view>

namespace resources {

namespace {

using MissingAsset = std::pair<std::string, std::string>;
using AssetView = std::pair<std::string_view, std::string_view>;

// Lets a repeat be found without copying the name: the same key can be asked for every frame.
struct AssetOrder {
    using is_transparent = void;
    static AssetView view(const MissingAsset& asset) { return {asset.first, asset.second}; }
    static AssetView view(const AssetView& asset) { return asset; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        // Both sides become views, so stored strings and lookup keys share one order: kind first,
        // then name.
        return view(a) < view(b);
    }
};

struct MissingRegistry {
    std::vector<MissingAsset> in_order;
    std::set<MissingAsset, AssetOrder> seen;
};

MissingRegistry& registry() {
    // Built on first use, so a report made during static initialisation finds it ready.
    static MissingRegistry instance;
    return instance;
}

}  // namespace

void report_missing_asset(const char* kind, std::string_view name) {
    MissingRegistry& missing = registry();
    if (missing.seen.find(AssetView{kind, name}) != missing.seen.end()) return;
    MissingAsset asset{kind, std::string(name)};
    // Copied into the set before the move below empties it.
    missing.seen.insert(asset);
    missing.in_order.push_back(std::move(asset));
}

const std::vector<MissingAsset>& missing_assets() {
    return registry().in_order;
}

}  // namespace resources
