/*
 * Finds a picture's pixel size from its leading bytes alone. PNG is tried first, with its fields
 * at fixed offsets; anything else goes to the JPEG reader, which walks from marker to marker until
 * a frame header. Both check the remaining size before they read and return nothing when the data
 * ends early or does not fit the format.
 */
#include "engine/image_header.h"

#include <cstring>

namespace engine::detail {

namespace {

std::uint32_t big_endian_32(const std::uint8_t* p) {
    // Each byte is widened first: a plain uint8_t would be promoted to int, and 0x80 << 24 does
    // not fit in one.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t big_endian_16(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 8 | p[1];
}

std::optional<ImageHeader> png_header(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then the IHDR chunk's length and type, then width and height.
    if (size < 24 || std::memcmp(data, signature, 8) != 0) return std::nullopt;
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageHeader{ImageFormat::png, big_endian_32(data + 16), big_endian_32(data + 20)};
}

// Start-of-frame markers C0 to CF, except C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool is_frame_marker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// These markers stand alone. Reading a length after one would take the next marker's bytes for a
// size.
bool has_no_length(std::uint8_t marker) {
    return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

std::optional<ImageHeader> jpeg_header(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    std::size_t pos = 2;
    while (pos < size) {
        if (data[pos] != 0xFF) return std::nullopt;
        while (pos < size && data[pos] == 0xFF)
            ++pos;  // fill bytes
        if (pos >= size) return std::nullopt;
        std::uint8_t marker = data[pos++];
        if (has_no_length(marker)) continue;
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image end or scan
        if (pos + 2 > size) return std::nullopt;
        std::size_t length = big_endian_16(data + pos);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        if (is_frame_marker(marker)) {
            // Length, sample precision, then height and width.
            if (length < 7 || pos + 7 > size) return std::nullopt;
            // Height is stored before width, while ImageHeader takes width first; hence offset 5
            // before offset 3.
            return ImageHeader{ImageFormat::jpeg, big_endian_16(data + pos + 5),
                               big_endian_16(data + pos + 3)};
        }
        // `pos` stands at the length field, so a length of 67 lands just past the segment, on the
        // next 0xFF. A length beyond the data ends the loop with nothing found.
        pos += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> read_image_header(const std::uint8_t* data, std::size_t size) {
    if (auto png = png_header(data, size)) return png;
    return jpeg_header(data, size);
}

}  // namespace engine::detail
