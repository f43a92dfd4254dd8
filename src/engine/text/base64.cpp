/*
 * Packs each three bytes into a 24-bit group and writes it as four characters, six bits apiece
 * from the top.
 */
#include "engine/text/base64.h"

#include <algorithm>
#include <cstdint>

namespace Reelplot::Engine {

std::string EncodeBase64(std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < 3; ++index)
            group = group << 8 | (index < taken ? static_cast<unsigned char>(bytes[at + index]) : 0u);
        // A group of `taken` bytes yields `taken` + 1 letters and "=" for the rest: "M" alone
        // gives "TQ==".
        for (std::size_t index = 0; index < 4; ++index)
            encoded += index <= taken ? alphabet[group >> (18 - 6 * index) & 0x3f] : '=';
    }
    return encoded;
}

}  // namespace Reelplot::Engine
