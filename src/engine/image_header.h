#pragma once
// The size of a PNG or JPEG picture, read from its header without decoding it.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine::detail {

enum class ImageFormat { png, jpeg };

struct ImageHeader {
    ImageFormat format;
    std::uint32_t width;
    std::uint32_t height;
};

// Nothing when the bytes are neither a PNG with its IHDR chunk nor a JPEG with a frame
// header before its first scan.
std::optional<ImageHeader> read_image_header(const std::uint8_t* data, std::size_t size);

}  // namespace engine::detail
