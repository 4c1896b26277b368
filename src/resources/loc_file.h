#pragma once
// A table of texts by key, read from one of the game's text files ("text/*.cfg").
//
// File format: each entry is a key, a double quote, the text and a closing double quote;
// the rest of that line is a remark. Spaces, CR, LF and NUL are dropped from keys wherever
// they stand (a tab stays); the text is taken verbatim, line breaks included, and cannot
// hold a double quote. A byte 26 ends the file as the real end does.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

struct TLoc {
    std::string key;
    std::string text;
};

class TLocFile {
public:
    // Entries past this many are dropped: every table has room for exactly this many.
    static constexpr int kCapacity = 2049;
    // What Get yields for a key the table does not hold.
    static constexpr std::string_view kMissing = "NULL";

    TLocFile();

    // Appends the file's entries to the table. False when the file cannot be opened; the
    // table is then unchanged.
    bool LoadFromFile(const std::string& path);
    // Appends the entries read from the contents of a table file.
    void LoadFromText(std::string_view contents);
    // Appends one entry; false (and nothing stored) when the table is full.
    bool Add(std::string key, std::string text);

    // The text of the last entry with exactly this key, else "NULL" (reported as a missing
    // text). Optional keys are probed with Find.
    const std::string& Get(std::string_view key) const;
    // The text of the last entry with exactly this key, else nullptr, reported nowhere: for
    // optional keys, whose absence the game handles as designed.
    const std::string* Find(std::string_view key) const;
    // While set, every key asked for with Get is added to `keys`: the tests compare what the
    // game looks up with what the data checker asks of the data.
    void RecordLookups(std::set<std::string>* keys) { lookups_ = keys; }
    // Whether any entry's text (not key) equals text exactly.
    bool ContainsText(std::string_view text) const;

    int count() const { return static_cast<int>(entries_.size()); }
    // Entry i, for 0 <= i < count(); an index outside that range throws std::out_of_range.
    const TLoc& entry(int i) const { return entries_.at(static_cast<size_t>(i)); }
    const std::string& key(int i) const { return entry(i).key; }
    const std::string& text(int i) const { return entry(i).text; }

private:
    std::vector<TLoc> entries_;
    std::set<std::string>* lookups_ = nullptr;
};

}  // namespace resources
