/*
 * Builds a whole PNG in memory and writes it with a single call. The one-colour overload fills an
 * array and hands it to the other, which turns the pixels into rows, wraps the rows in a zlib
 * stream that compresses nothing, and puts header, data and end into chunks. The helpers append to
 * a byte vector, so the order of calls is the order of bytes in the file.
 */
#include "png_fixture.h"

#include <fstream>

namespace fixture {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((value >> shift) & 0xFF);
}

std::uint32_t crc32(const std::uint8_t* data, size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFF;
}

std::uint32_t adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void put_chunk(Bytes& out, const char* type, const Bytes& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, since the checksum covers the type and the data but not
    // the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks of at most 65535 bytes each.
Bytes stored_zlib(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    size_t pos = 0;
    // Runs at least once, so empty input still gets a final block of length 0. With 70000 bytes
    // the first block holds 65535 and the second, marked last, 4465.
    do {
        size_t size = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(size & 0xFF);
        out.push_back(size >> 8);
        out.push_back(~size & 0xFF);
        out.push_back((~size >> 8) & 0xFF);
        out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + size);
        pos += size;
    } while (pos < raw.size());
    put_u32(out, adler32(raw));
    return out;
}

// Rows with filter byte 0, pixels as R G B A.
Bytes scanlines(int width, int height, const std::vector<std::uint32_t>& argb) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = argb[static_cast<size_t>(y) * width + x];
            // 0x80FF0000 becomes FF 00 00 80: alpha is the top byte of the number but the last in
            // the file.
            for (int shift : {16, 8, 0, 24})
                raw.push_back((c >> shift) & 0xFF);
        }
    }
    return raw;
}

}  // namespace

bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& argb) {
    if (argb.size() != static_cast<size_t>(width) * height) return false;
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put_u32(header, width);
    put_u32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", stored_zlib(scanlines(width, height, argb)));
    put_chunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

bool write_png(const std::string& path, int width, int height, std::uint32_t argb) {
    return write_png(path, width, height,
                     std::vector<std::uint32_t>(static_cast<size_t>(width) * height, argb));
}

}  // namespace fixture
