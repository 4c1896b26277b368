#pragma once
// Decoding a picture file's bytes, apart from making its texture: any thread may decode.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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

// A PNG or JPEG file's bytes as R G B A pixels; nothing, with the reason in `failure`, when
// the bytes are no picture, claim a size outside the limits or cannot be decoded.
std::optional<DecodedPicture> decode_picture(const std::string& bytes, std::string& failure,
                                             const DecodePace& pace = {});

}  // namespace engine::detail
