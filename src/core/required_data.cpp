/*
 * Reports missing data by throwing, with the path ending the message.
 */
#include "core/required_data.h"

namespace core {

void required_data_missing(const std::string& what, const std::string& path) {
    throw RequiredDataError(what + ": " + path);
}

}  // namespace core
