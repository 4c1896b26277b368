#pragma once
#include <array>
#include <string>
#include <string_view>

namespace resources {

// A folder listing: at most 1025 names, in case-insensitive name order so that every
// machine loads and lists the same way.
struct TF_list {
    static constexpr int capacity = 1025;
    std::array<std::string, capacity> names;
    int count = 0;
};

// File names (with extension, without folder) matching a pattern such as folder + "*.*";
// directories are skipped. A larger folder keeps the first 1025 names.
TF_list ListFiles(const std::string& pattern);
// The same, each name without its extension.
TF_list ListFileNames(const std::string& pattern);
// Three-way order of two names with ASCII letters compared regardless of case (other bytes
// by value), character by character, the shorter name first when one begins the other.
int CompareNamesNoCase(std::string_view a, std::string_view b);

// The name without the part from its last dot on (when that dot follows the last separator).
std::string StripExtension(const std::string& name);

}  // namespace resources
