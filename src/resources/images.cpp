/*
 * Keeps libraries of named textures, which are found by index or by name. Entries stay in loading
 * order, while a separate index array sorted by name serves the lookups. Changing the entries only
 * marks that array dirty, and the next lookup sorts it again, so loading a whole folder does not
 * sort once per picture.
 */
#include "resources/images.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "engine/pictures_ahead.h"
#include "engine/texture.h"
#include "resources/file_list.h"
#include "resources/missing_assets.h"

namespace resources {

TAsphyreImages images_main;
TAsphyreImages images_preview;
TAsphyreImages* images_current = &images_main;
int images_scene_base = 0;

namespace {

constexpr size_t kNameLength = 16;

// Names alike in their first 16 characters count as the same name: "background_forest_night" is
// stored as "background_fores".
std::string_view cut_name(std::string_view name) {
    return name.substr(0, kNameLength);
}

std::string file_name_of(const std::string& path) {
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

void release(TAsphyreImage& entry) {
    if (entry.texture) engine::texture_delete(entry.texture);
    entry.texture = nullptr;
}

}  // namespace

int TAsphyreImages::Count() const {
    return static_cast<int>(items_.size());
}

TAsphyreImage* TAsphyreImages::Item(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    // The pointer goes stale once entries are added or deleted, since the vector may move them.
    return &items_[index];
}

// The library takes over the texture: Delete and Clear free it.
int TAsphyreImages::AddImage(const TAsphyreImage& entry) {
    items_.push_back({std::string(cut_name(entry.name)), entry.texture});
    order_dirty_ = true;
    return Count() - 1;
}

int TAsphyreImages::LoadImage(const std::string& path, const std::string& name) {
    std::string entry_name = name.empty() ? StripExtension(file_name_of(path)) : name;
    std::string failure;
    // A texture decoded ahead leaves failure empty, so only a failed direct load is reported.
    engine::Texture* texture = engine::pictures_ahead_take(path);
    if (!texture) texture = engine::texture_load(path, &failure);
    // The default texture stands in for it; tools that list missing pictures list it too.
    if (!failure.empty()) report_missing_asset("image", entry_name);
    return AddImage({entry_name, texture});
}

// Later entries move down by one, so removing several by index has to run from the end.
void TAsphyreImages::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    release(items_[index]);
    items_.erase(items_.begin() + index);
    order_dirty_ = true;
}

void ReleaseImages() {
    engine::pictures_ahead_discard();
    images_main.Clear();
    images_preview.Clear();
    images_scene_base = 0;
}

void TAsphyreImages::Clear() {
    for (TAsphyreImage& entry : items_)
        release(entry);
    items_.clear();
    order_dirty_ = true;
}

// Entries sharing a name keep their loading order, so the one a lookup finds does not
// depend on the sort.
void TAsphyreImages::SortOrder() {
    order_.resize(items_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        int by_name = CompareNamesNoCase(items_[a].name, items_[b].name);
        return by_name != 0 ? by_name < 0 : a < b;
    });
    order_dirty_ = false;
}

// The key is cut like the stored names, so the full name of a long file finds its entry.
int TAsphyreImages::IndexOf(const std::string& name) {
    // Must precede the search, as order_ may still hold positions of deleted entries.
    if (order_dirty_) SortOrder();
    std::string_view key = cut_name(name);
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        int order = CompareNamesNoCase(items_[order_[mid]].name, key);
        // Returns the first equal entry the halving meets, not necessarily the earliest loaded:
        // with three entries all of one name it is the middle one, index 1.
        if (order == 0) return order_[mid];
        if (order < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return -1;
}

TAsphyreImage* TAsphyreImages::Find(const std::string& name) {
    // A miss passes -1 to Item, which answers nullptr.
    return Item(IndexOf(name));
}

}  // namespace resources
