/*
 * Changes letter case and compares text without regard to it. All of it rests on `Map`, which
 * converts plain ASCII byte by byte and hands other text to ICU. The comparisons fold both sides
 * into new strings and then compare bytes.
 */
#include "engine/text/letter_case.h"

#include "engine/text/utf8.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringoptions.h>
#include <unicode/stringpiece.h>

#include <algorithm>

namespace Reelplot::Engine {
namespace {

enum class Mapping { Lower, Upper, Fold };

// Empty text counts as ASCII, so `Map` returns it without calling ICU.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char MapAscii(char c, Mapping mapping) {
    if (mapping == Mapping::Upper)
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // Serves folding as well, which for ASCII letters is the same as lowercasing.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Map(std::string_view text, Mapping mapping) {
    std::string mapped;
    if (IsAscii(text)) {
        mapped.resize(text.size());
        std::transform(text.begin(), text.end(), mapped.begin(), [mapping](char c) { return MapAscii(c, mapping); });
        return mapped;
    }

    const std::string wellFormed = SanitizeUtf8(text);
    const icu::StringPiece source(wellFormed.data(), static_cast<int32_t>(wellFormed.size()));
    // The size is only a hint, as the length can change: "ß" becomes "SS" in upper case. The sink
    // appends to `mapped`, which has to be empty here.
    icu::StringByteSink<std::string> sink(&mapped, static_cast<int32_t>(wellFormed.size()));
    UErrorCode status = U_ZERO_ERROR;
    // The root locale: no language's special rules, such as Turkish dotless i.
    switch (mapping) {
    case Mapping::Lower: icu::CaseMap::utf8ToLower("", 0, source, sink, nullptr, status); break;
    case Mapping::Upper: icu::CaseMap::utf8ToUpper("", 0, source, sink, nullptr, status); break;
    case Mapping::Fold: icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT, source, sink, nullptr, status); break;
    }
    // After an error `mapped` may be incomplete, so the unmapped text is returned.
    return U_SUCCESS(status) ? mapped : wellFormed;
}

}  // namespace

std::string ToLower(std::string_view text) {
    return Map(text, Mapping::Lower);
}

std::string ToUpper(std::string_view text) {
    return Map(text, Mapping::Upper);
}

std::string FoldCase(std::string_view text) {
    return Map(text, Mapping::Fold);
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return CompareIgnoreCase(left, right) == 0;
}

int CompareIgnoreCase(std::string_view left, std::string_view right) {
    // UTF-8 byte order is code point order.
    const int order = FoldCase(left).compare(FoldCase(right));
    // Reduces the result to -1, 0 or 1, as `compare` promises only its sign.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Folding comes before matching, so a prefix can end inside an expanded letter: "straße" folds to
// "strasse" and starts with "STRASS".
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return FoldCase(text).starts_with(FoldCase(prefix));
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return FoldCase(text).ends_with(FoldCase(suffix));
}

}  // namespace Reelplot::Engine
