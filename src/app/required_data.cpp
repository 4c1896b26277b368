/*
 * Reports a missing file by throwing RequiredDataError with "what: path"; it never returns.
 */
#include "app/required_data.h"

namespace app {

void required_data_missing(const std::string& what, const std::string& path) {
    throw RequiredDataError(what + ": " + path);
}

}  // namespace app
