#include "table_places.h"

namespace check {

namespace {

constexpr char kEndOfFile = 26;

bool dropped_from_key(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\0';
}

class PlaceScanner {
public:
    explicit PlaceScanner(std::string_view bytes) : bytes_(bytes) {}

    // A byte 26 ends a table file as the real end does.
    bool at_end() const { return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfFile; }

    // Moves past the next quote; false when the end comes first. With key_line, the quote
    // ends a key: key_line becomes the line of the key's first kept character (the quote's
    // own when the key is empty, the end's when there is no quote).
    bool pass_quote(int* key_line = nullptr) {
        while (!at_end()) {
            const char c = bytes_[pos_];
            if (key_line && !dropped_from_key(c)) {
                *key_line = line_;
                key_line = nullptr;
            }
            step();
            if (c == '"') return true;
        }
        if (key_line) *key_line = line_;
        return false;
    }

    // The rest of a line after a closing quote is a remark, and its line break goes with it.
    void skip_remark() {
        while (!at_end() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n')
            step();
        if (!at_end() && bytes_[pos_] == '\r') step();
        if (!at_end() && bytes_[pos_] == '\n') step();
    }

private:
    // CR LF, LF and a lone CR each end one line.
    void step() {
        const char c = bytes_[pos_++];
        if (c == '\n' || (c == '\r' && (pos_ >= bytes_.size() || bytes_[pos_] != '\n'))) ++line_;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<EntryPlace> locate_entries(std::string_view contents) {
    std::vector<EntryPlace> places;
    PlaceScanner scanner(contents);
    while (!scanner.at_end()) {
        EntryPlace place;
        place.opened = scanner.pass_quote(&place.line);
        place.closed = place.opened && scanner.pass_quote();
        scanner.skip_remark();
        places.push_back(place);
    }
    return places;
}

bool is_end_of_file_entry(const resources::TLocFile& table, int i) {
    return i == table.count() - 1 && table.key(i).empty() && table.text(i) == "\x1a";
}

}  // namespace check
