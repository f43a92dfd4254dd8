/*
 * Looks at an X window dump file to tell what a screen shows. ShowsGreen decodes the header to
 * find three pixels and tests their colour, while Fingerprint hashes the raw bytes without
 * decoding them. Each call opens the file anew, so it sees the screen as it is then, and an
 * unreadable file gives false or 0 instead of an exception.
 */
#include "bench/support/screen_watch.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace Reelplot::Bench {
namespace {

/// The dump's header is big-endian 32-bit fields; these are their places.
enum HeaderField {
    // Places count 32-bit fields, not bytes: Width, at 4, starts at byte 16, and the 25 fields
    // take 100 bytes.
    HeaderSize = 0,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    ColourCount = 19,
    FieldCount = 25,
};

std::uint32_t BigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

bool IsGreen(std::uint32_t pixel) {
    const int red = static_cast<int>(pixel >> 16 & 0xff);
    const int green = static_cast<int>(pixel >> 8 & 0xff);
    const int blue = static_cast<int>(pixel & 0xff);
    // The clip's 20c040 after the trip through YUV, however the game shades its picture.
    return green > 80 && green > 2 * red && green > 2 * blue;
}

}  // namespace

bool ScreenWatch::ShowsGreen() const {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, FieldCount * 4> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()))
        return false;
    auto field = [&](HeaderField index) { return BigEndian(header.data() + index * 4); };
    if (field(BitsPerPixel) != 32)
        return false;
    // The pixels follow the header, whose stated size covers the window name too, and the colour
    // table at 12 bytes an entry: 160 and 256 entries put them at byte 3232.
    const std::uint64_t pixels = std::uint64_t{field(HeaderSize)} + std::uint64_t{field(ColourCount)} * 12;
    const std::uint32_t middle = field(Height) / 2;
    for (const double across : {0.42, 0.5, 0.58}) {
        const auto x = static_cast<std::uint32_t>(field(Width) * across);
        file.seekg(static_cast<std::streamoff>(pixels + std::uint64_t{middle} * field(BytesPerLine) + x * 4));
        std::array<unsigned char, 4> bytes{};
        if (!file.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
            return false;
        // Order 0 means the lowest byte comes first: 40 c0 20 00 reads as 0020c040.
        const std::uint32_t pixel = field(ByteOrder) == 0
                                        ? std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 |
                                              std::uint32_t{bytes[1]} << 8 | bytes[0]
                                        : BigEndian(bytes.data());
        if (!IsGreen(pixel))
            return false;
    }
    return true;
}

std::size_t ScreenWatch::Fingerprint() const {
    std::ifstream file(path, std::ios::binary);
    const std::string screen{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return screen.empty() ? 0 : std::hash<std::string_view>{}(screen);
}

}  // namespace Reelplot::Bench
