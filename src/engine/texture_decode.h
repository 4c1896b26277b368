#pragma once
// Decoding a picture file's bytes, apart from making its texture: any thread may decode.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Hears how far decoding has come, in pixels, each time the decoder reads on, and may hold it
// back there; false (the caller stops) lets the decoder read the rest of the picture at once.
using DecodePace = std::function<bool(std::size_t pixels)>;

// How much of a picture file is looked at before it is read whole: a PNG's size stands in
// its first bytes, a JPEG's most often within its first segments.
constexpr std::size_t picture_head_bytes = 64 * 1024;

// Why a file that starts with these bytes is no picture the game can load: neither a PNG nor
// a JPEG, or a size outside the limits; nothing when it may be one. A JPEG whose size comes
// later than the head is judged once read whole.
std::optional<std::string> picture_head_problem(std::string_view head);

// A PNG or JPEG file's bytes as R G B A pixels; nothing, with the reason in `failure`, when
// the bytes are no picture, claim a size outside the limits or cannot be decoded.
std::optional<DecodedPicture> decode_picture(const std::string& bytes, std::string& failure,
                                             const DecodePace& pace = {});

}  // namespace engine::detail
