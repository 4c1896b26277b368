/*
 * Turns a folder-plus-wildcard pattern into a sorted, capped list of bare file names. The pattern
 * is split at its last separator, the folder is walked once, each file name is tested against the
 * mask, and the matches are sorted before the list is cut to capacity. The name comparison that
 * gives the order is also open to other code, as is the stripping of extensions.
 */
#include "resources/file_list.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace resources {

namespace {

// Letters fold to capitals, the way case-insensitive file systems order their folders, so
// '_' sorts after the letters.
char fold_case(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Wildcards as the folder masks use them: '*' any run of characters, '?' one character,
// letters in either case.
bool matches_mask(std::string_view name, std::string_view mask) {
    if (mask == "*.*" || mask == "*") return true;  // also names without a dot
    size_t n = 0, m = 0;
    // Position of the last '*' and the first name character not yet given to it. On a mismatch the
    // star takes one character more and the mask restarts just after it: for "ab.png" against
    // "*.png", resume goes 0, 1, 2 and the match then runs to the end.
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || fold_case(mask[m]) == fold_case(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "a*" accepts "a".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// Names equal but for case keep a fixed order by their bytes.
bool listed_before(const std::string& a, const std::string& b) {
    int order = CompareNamesNoCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

size_t last_separator(const std::string& path) {
    return path.find_last_of("/\\");
}

}  // namespace

int CompareNamesNoCase(std::string_view a, std::string_view b) {
    size_t shorter = std::min(a.size(), b.size());
    for (size_t i = 0; i < shorter; ++i) {
        // Compared unsigned, so bytes above 127 sort after ASCII even where char is signed.
        auto x = static_cast<unsigned char>(fold_case(a[i]));
        auto y = static_cast<unsigned char>(fold_case(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

TF_list ListFiles(const std::string& pattern) {
    size_t separator = last_separator(pattern);
    std::string folder = separator == std::string::npos ? "." : pattern.substr(0, separator + 1);
    std::string mask = pattern.substr(separator == std::string::npos ? 0 : separator + 1);

    std::vector<std::string> found;
    // With error codes a folder that cannot be opened gives an empty list instead of an exception.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored)) continue;
        std::string name = it->path().filename().string();
        if (matches_mask(name, mask)) found.push_back(std::move(name));
    }
    // Sorting comes before the cut, so an overfull folder keeps the first names in order, not
    // whichever the directory walk met first.
    std::sort(found.begin(), found.end(), listed_before);

    TF_list list;
    list.count = static_cast<int>(std::min<size_t>(found.size(), TF_list::capacity));
    std::move(found.begin(), found.begin() + list.count, list.names.begin());
    return list;
}

TF_list ListFileNames(const std::string& pattern) {
    TF_list list = ListFiles(pattern);
    // The order stays that of the full names, and "a.jpg" and "a.png" both become "a".
    for (int i = 0; i < list.count; ++i)
        list.names[i] = StripExtension(list.names[i]);
    return list;
}

std::string StripExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    size_t separator = last_separator(name);
    // The dot belongs to a folder here: "v1.2/readme" comes back whole.
    if (separator != std::string::npos && dot < separator) return name;
    return name.substr(0, dot);
}

}  // namespace resources
