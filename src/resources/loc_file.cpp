#include "resources/loc_file.h"

#include <algorithm>

#include "core/safe_file.h"
#include "resources/missing_assets.h"

namespace resources {

namespace {

constexpr char kEndOfFile = 26;

// Reads table bytes the way a text file reads: a byte 26 counts as the end, and reading
// at the end yields that byte.
class TableReader {
public:
    explicit TableReader(std::string_view contents) : contents_(contents) {}

    bool at_end() const { return pos_ >= contents_.size() || contents_[pos_] == kEndOfFile; }
    char next() { return at_end() ? kEndOfFile : contents_[pos_++]; }
    // Up to and with the line break (CR LF, LF or a lone CR), so a file that ends in one
    // line break has no further entry.
    void skip_rest_of_line() {
        while (!at_end() && contents_[pos_] != '\r' && contents_[pos_] != '\n')
            ++pos_;
        if (!at_end() && contents_[pos_] == '\r') ++pos_;
        if (!at_end() && contents_[pos_] == '\n') ++pos_;
    }

private:
    std::string_view contents_;
    size_t pos_ = 0;
};

bool dropped_from_key(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\0';
}

// Everything up to the opening quote, less the dropped characters.
std::string read_key(TableReader& reader) {
    std::string key;
    while (!reader.at_end()) {
        char c = reader.next();
        if (c == '"') break;
        if (!dropped_from_key(c)) key += c;
    }
    return key;
}

// Everything up to the closing quote, verbatim. One byte is read even at the end, so an
// entry begun there (after a trailing blank line, say) holds the single end-of-file byte.
std::string read_text(TableReader& reader) {
    std::string text;
    do {
        char c = reader.next();
        if (c == '"') break;
        text += c;
    } while (!reader.at_end());
    return text;
}

}  // namespace

TLocFile::TLocFile() {
    entries_.reserve(kCapacity);
}

bool TLocFile::LoadFromFile(const std::string& path) {
    std::optional<std::string> contents = core::read_whole_file(path, engine::FileKind::text_table);
    if (!contents) return false;
    LoadFromText(*contents);
    return true;
}

void TLocFile::LoadFromText(std::string_view contents) {
    TableReader reader(contents);
    while (!reader.at_end() && count() < kCapacity) {
        std::string key = read_key(reader);
        std::string text = read_text(reader);
        reader.skip_rest_of_line();
        Add(std::move(key), std::move(text));
    }
}

bool TLocFile::Add(std::string key, std::string text) {
    if (count() >= kCapacity) return false;
    entries_.push_back({std::move(key), std::move(text)});
    return true;
}

const std::string* TLocFile::Find(std::string_view key) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->key == key) return &it->text;
    }
    return nullptr;
}

const std::string& TLocFile::Get(std::string_view key) const {
    if (lookups_) lookups_->emplace(key);
    if (const std::string* text = Find(key)) return *text;
    report_missing_asset("text", key);
    static const std::string missing(kMissing);
    return missing;
}

bool TLocFile::ContainsText(std::string_view text) const {
    return std::any_of(entries_.rbegin(), entries_.rend(),
                       [text](const TLoc& entry) { return entry.text == text; });
}

}  // namespace resources
