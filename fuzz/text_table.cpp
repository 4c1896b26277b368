// The text-table reader on any bytes; every entry it adds must be one it can look up again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/loc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resources::TLocFile table;
    table.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table.count() > resources::TLocFile::kCapacity) std::abort();
    if (table.count() > 0) {
        const int last = table.count() - 1;
        if (table.Get(table.key(last)) != table.text(last)) std::abort();
        if (!table.ContainsText(table.text(0))) std::abort();
    }
    return 0;
}
