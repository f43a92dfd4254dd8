/*
 * Wraps ICU's regular expressions for UTF-8 text. A search on a valid regex puts the text under
 * the engine with a `Subject`, runs its find steps through `Step`, and copies the results into
 * `RegexMatch` values before the text is taken away. The engine reports byte offsets, which
 * `CharacterCounter` turns into character positions, while `Replace` and `Split` cut the text by
 * the byte spans from `FindAllAt`. Searching changes the engine object inside `Impl` even through
 * const methods, so one `Regex` cannot serve two searches at once.
 */
#include "engine/text/regex.h"

#include "engine/base/log.h"
#include "engine/text/utf8.h"

#include <unicode/uregex.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>

#include <cctype>

namespace Reelplot::Engine {

// Owns the engine's handle and closes it on destruction. A memberwise copy would close the same
// handle twice, so `Regex::operator=` clones the handle instead.
struct Regex::Impl {
    ~Impl() {
        if (regex)
            uregex_close(regex);
    }

    std::string pattern;
    RegexOptions options;
    std::string error;
    // Null when the pattern did not compile; `IsValid` rests on this.
    URegularExpression* regex = nullptr;
};

namespace {

std::u16string ToUtf16(std::string_view text) {
    const std::string wellFormed = SanitizeUtf8(text);
    // UTF-16 never needs more units than UTF-8 needs bytes, so the byte count is a large enough
    // buffer: "é" takes two bytes but one unit. The resize below cuts off the surplus, or leaves
    // an empty string if the conversion failed.
    std::u16string utf16(wellFormed.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &length, wellFormed.data(),
                  static_cast<int32_t>(wellFormed.size()), &status);
    utf16.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return utf16;
}

/// Puts the text under the regex for one operation, read in place as UTF-8, and takes it away again after.
class Subject {
public:
    Subject(URegularExpression* regex, std::string_view text) : regex(regex) {
        UErrorCode status = U_ZERO_ERROR;
        // An empty view may hold a null pointer, so a real address is passed in its place.
        utext = utext_openUTF8(nullptr, text.empty() ? "" : text.data(), static_cast<int64_t>(text.size()), &status);
        uregex_setUText(regex, utext, &status);
        ready = U_SUCCESS(status);
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() {
        UErrorCode status = U_ZERO_ERROR;
        // The regex outlives this object but the caller's text may not, so the regex is given
        // another text before the `UText` over the old one is closed.
        uregex_setText(regex, u"", 0, &status);
        utext_close(utext);
    }

    bool ready = false;

private:
    URegularExpression* regex;
    UText* utext = nullptr;
};

/// Turns the engine's byte offsets into character positions, counting on from a known one.
class CharacterCounter {
public:
    explicit CharacterCounter(std::string_view text) : text(text) {}

    int IndexOf(std::size_t offset) {
        // Rising offsets continue from the last position, which saves recounting the text for each
        // match. An offset that lies further back starts again from the front, as when group 1
        // begins before the end of group 0, which was counted just before it.
        if (offset < byte) {
            byte = 0;
            index = 0;
        }
        while (byte < offset) {
            byte += static_cast<std::size_t>(DecodeUtf8At(text, byte).length);
            ++index;
        }
        return index;
    }

private:
    std::string_view text;
    std::size_t byte = 0;
    int index = 0;
};

struct ByteSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

ByteSpan GroupSpan(URegularExpression* regex, int group) {
    UErrorCode status = U_ZERO_ERROR;
    const int64_t start = uregex_start64(regex, group, &status);
    const int64_t end = uregex_end64(regex, group, &status);
    // A group that took no part in the match has a start of -1: for "(a)|(b)" on "b", group 1 has
    // no span.
    if (U_FAILURE(status) || start < 0)
        return {std::string_view::npos, std::string_view::npos};
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
}

// Reads the engine's current match, so it must run after a successful find and before the next
// one.
RegexMatch ReadMatch(URegularExpression* regex, std::string_view text, CharacterCounter& counter) {
    UErrorCode status = U_ZERO_ERROR;
    const int groupCount = uregex_groupCount(regex, &status);
    RegexMatch match;
    match.success = true;
    for (int group = 0; group <= groupCount; ++group) {
        const ByteSpan span = GroupSpan(regex, group);
        // The entry is added before the check for a span, so that `groups[n]` is group n even when
        // earlier groups did not match. `Replace` indexes by that number.
        RegexGroup& read = match.groups.emplace_back();
        if (span.start == std::string_view::npos)
            continue;
        read.matched = true;
        read.index = counter.IndexOf(span.start);
        read.length = counter.IndexOf(span.end) - read.index;
        read.value = std::string(text.substr(span.start, span.end - span.start));
    }
    match.index = match.groups[0].index;
    match.length = match.groups[0].length;
    match.value = match.groups[0].value;
    return match;
}

/// One part of a replacement: literal text, or a group's value.
struct ReplacementPart {
    std::string literal;
    int group = -1;
};

// Takes as many leading digits as still name an existing group: with one group, "12" gives group 1
// and `used` = 1, leaving the "2" as literal text; with twelve groups it gives 12. Without a
// usable digit it returns -1 and leaves `used` alone.
int LongestGroupNumber(std::string_view digits, int groupCount, std::size_t& used) {
    int found = -1;
    int number = 0;
    for (std::size_t index = 0; index < digits.size() && std::isdigit(static_cast<unsigned char>(digits[index]));
         ++index) {
        number = number * 10 + (digits[index] - '0');
        // Stopping here also keeps `number` from overflowing on a long row of digits.
        if (number > groupCount)
            break;
        found = number;
        used = index + 1;
    }
    return found;
}

/// Reads a "$" form at the front of `rest`, just after the "$": the group it names and the characters it takes, or
/// no group when it is to be taken literally.
std::pair<int, std::size_t> ReadGroupReference(const Regex& regex, std::string_view rest) {
    if (rest.front() == '&')
        return {0, 1};
    std::size_t used = 0;
    if (const int group = LongestGroupNumber(rest, regex.GroupCount(), used); group >= 0)
        return {group, used};
    const std::size_t close = rest.find('}');
    if (rest.front() != '{' || close == std::string_view::npos)
        return {-1, 0};
    const std::string_view name = rest.substr(1, close - 1);
    int group = LongestGroupNumber(name, regex.GroupCount(), used);
    // In braces the number must fill the whole name. With one group, "${12}" is not group 1
    // followed by "2"; "12" is looked up as a name instead, and if that fails too the text stays
    // literal.
    if (used != name.size())
        group = regex.GroupNumber(name);
    return {group, group >= 0 ? close + 1 : 0};
}

std::vector<ReplacementPart> ParseReplacement(const Regex& regex, std::string_view replacement) {
    // The list starts with a literal and gets a new one after each group, so `parts.back()` is a
    // literal whenever characters are added. "a$1b" becomes "a", group 1, "b".
    std::vector<ReplacementPart> parts(1);
    for (std::size_t index = 0; index < replacement.size();) {
        const std::string_view rest = replacement.substr(index + 1);
        if (replacement[index] == '$' && !rest.empty()) {
            if (rest.front() == '$') {
                parts.back().literal += '$';
                index += 2;
                continue;
            }
            if (const auto [group, used] = ReadGroupReference(regex, rest); group >= 0) {
                parts.push_back({{}, group});
                parts.emplace_back();
                // One for the "$" itself, and `used` for what follows it.
                index += 1 + used;
                continue;
            }
        }
        // A "$" that ends the replacement or names no group arrives here too and is kept as
        // written.
        parts.back().literal += replacement[index++];
    }
    return parts;
}

}  // namespace

Regex::Regex(std::string_view pattern, RegexOptions options) : impl(std::make_unique<Impl>()) {
    impl->pattern = std::string(pattern);
    impl->options = options;
    uint32_t flags = 0;
    if (options.ignoreCase)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options.multiline)
        flags |= UREGEX_MULTILINE;
    if (options.dotMatchesNewline)
        flags |= UREGEX_DOTALL;

    const std::u16string utf16 = ToUtf16(pattern);
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    impl->regex = uregex_open(utf16.data(), static_cast<int32_t>(utf16.size()), flags, &where, &status);
    if (U_SUCCESS(status) && options.timeLimit > 0)
        uregex_setTimeLimit(impl->regex, options.timeLimit, &status);
    // This also catches a failure to set the time limit, when the handle is already open and must
    // be closed. Either way the handle ends up null and the error text is set.
    if (U_FAILURE(status)) {
        // The engine's offset counts from zero; the message counts from one.
        impl->error = fmt::format("{} at character {}", u_errorName(status), where.offset + 1);
        if (impl->regex)
            uregex_close(impl->regex);
        impl->regex = nullptr;
    }
}

Regex::Regex(const Regex& other) : impl(std::make_unique<Impl>()) {
    *this = other;
}

Regex::Regex(Regex&& other) noexcept = default;
Regex& Regex::operator=(Regex&& other) noexcept = default;
Regex::~Regex() = default;

Regex& Regex::operator=(const Regex& other) {
    if (this == &other)
        return *this;
    // The copy is completed before it replaces `impl`, so an exception on the way leaves this
    // regex as it was.
    auto copy = std::make_unique<Impl>();
    copy->pattern = other.impl->pattern;
    copy->options = other.impl->options;
    copy->error = other.impl->error;
    if (other.impl->regex) {
        UErrorCode status = U_ZERO_ERROR;
        copy->regex = uregex_clone(other.impl->regex, &status);
        if (U_FAILURE(status))
            copy->error = u_errorName(status);
    }
    impl = std::move(copy);
    return *this;
}

bool Regex::IsValid() const {
    // A moved-from regex has no `impl` and counts as invalid. `Error` and `Pattern` do not check
    // for that and must not be called on one.
    return impl && impl->regex;
}

const std::string& Regex::Error() const {
    return impl->error;
}

const std::string& Regex::Pattern() const {
    return impl->pattern;
}

int Regex::GroupCount() const {
    if (!IsValid())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    return uregex_groupCount(impl->regex, &status);
}

int Regex::GroupNumber(std::string_view name) const {
    if (!IsValid())
        return -1;
    const std::u16string utf16 = ToUtf16(name);
    UErrorCode status = U_ZERO_ERROR;
    const int number =
        uregex_groupNumberFromName(impl->regex, utf16.data(), static_cast<int32_t>(utf16.size()), &status);
    return U_SUCCESS(status) ? number : -1;
}

bool Regex::IsMatch(std::string_view text) const {
    return Search(text).success;
}

namespace {

/// Logs why a search gave no answer; true if it failed.
bool Failed(UErrorCode status, const std::string& pattern, std::string_view text) {
    if (U_SUCCESS(status))
        return false;
    if (status == U_REGEX_TIME_OUT)
        LogWarning("regular expression {} ran out of time on a text of {} characters", pattern, CharacterCount(text));
    else
        LogWarning("regular expression {} failed: {}", pattern, u_errorName(status));
    return true;
}

/// Runs one search step, `find` calling the engine, and reads what it found.
template <class Find>
RegexMatch Step(const std::string& pattern, URegularExpression* regex, std::string_view text, CharacterCounter& counter,
                Find find) {
    // There are three outcomes: a failure sets `failed`, a match sets `success`, and a plain miss
    // leaves both false.
    UErrorCode status = U_ZERO_ERROR;
    const bool found = find(status);
    RegexMatch match;
    if (Failed(status, pattern, text))
        match.failed = true;
    else if (found)
        match = ReadMatch(regex, text, counter);
    return match;
}

}  // namespace

RegexMatch Regex::MatchWhole(std::string_view text) const {
    RegexMatch match;
    if (!IsValid()) {
        match.failed = true;
        return match;
    }
    const Subject subject(impl->regex, text);
    CharacterCounter counter(text);
    return Step(impl->pattern, impl->regex, text, counter,
                [&](UErrorCode& status) { return uregex_matches64(impl->regex, 0, &status); });
}

RegexMatch Regex::Search(std::string_view text, int start) const {
    RegexMatch match;
    if (!IsValid()) {
        match.failed = true;
        return match;
    }
    const Subject subject(impl->regex, text);
    CharacterCounter counter(text);
    // `start` counts characters but the engine wants bytes: in "é1", character 1 is at byte 2.
    const auto from = static_cast<int64_t>(ByteOffsetOfCharacter(text, start));
    return Step(impl->pattern, impl->regex, text, counter,
                [&](UErrorCode& status) { return uregex_find64(impl->regex, from, &status); });
}

RegexMatches Regex::FindAll(std::string_view text) const {
    return FindAllAt(text, nullptr);
}

RegexMatches Regex::FindAllAt(std::string_view text, std::vector<std::pair<std::size_t, std::size_t>>* spans) const {
    RegexMatches all;
    if (!IsValid()) {
        all.failed = true;
        return all;
    }
    const Subject subject(impl->regex, text);
    CharacterCounter counter(text);
    for (;;) {
        // `uregex_findNext` continues after the previous match, and a newly set text starts it at
        // the front. It moves on after an empty match too, so the loop ends.
        RegexMatch match = Step(impl->pattern, impl->regex, text, counter,
                                [&](UErrorCode& status) { return uregex_findNext(impl->regex, &status); });
        all.failed = match.failed;
        if (!match.success)
            return all;
        if (spans) {
            // The span has to be read before the next find replaces the current match. One is
            // added per match, so `spans[i]` belongs to `matches[i]`.
            const ByteSpan span = GroupSpan(impl->regex, 0);
            spans->emplace_back(span.start, span.end);
        }
        all.matches.push_back(std::move(match));
    }
}

RegexReplacement Regex::Replace(std::string_view text, std::string_view replacement, int maxCount) const {
    RegexReplacement result;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const RegexMatches found = FindAllAt(text, &spans);
    if (found.failed) {
        result.text = std::string(text);
        result.failed = true;
        return result;
    }
    const std::vector<ReplacementPart> parts = ParseReplacement(*this, replacement);
    std::size_t copied = 0;
    // A negative `maxCount` never equals the count, so it sets no limit, and 0 leaves the text
    // unchanged. With "[0-9]" and "<$0>", "a1b2" becomes "a<1>b<2>", or "a<1>b2" when `maxCount`
    // is 1.
    for (std::size_t index = 0; index < spans.size() && result.count != maxCount; ++index) {
        const auto [start, end] = spans[index];
        result.text.append(text.substr(copied, start - copied));
        // Group numbers were checked against the pattern while parsing, so the index is in range.
        // A group that did not match has an empty value and adds nothing.
        for (const ReplacementPart& part : parts)
            result.text += part.group >= 0 ? found.matches[index].groups[static_cast<std::size_t>(part.group)].value
                                           : part.literal;
        copied = end;
        ++result.count;
    }
    result.text.append(text.substr(copied));
    return result;
}

RegexSplit Regex::Split(std::string_view text) const {
    RegexSplit result;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const RegexMatches found = FindAllAt(text, &spans);
    if (found.failed) {
        result.parts.emplace_back(text);
        result.failed = true;
        return result;
    }
    std::size_t copied = 0;
    for (const auto& [start, end] : spans) {
        result.parts.emplace_back(text.substr(copied, start - copied));
        copied = end;
    }
    // The rest is added even when empty, so there is one more part than there are matches:
    // splitting "a,b," at "," gives "a", "b" and "".
    result.parts.emplace_back(text.substr(copied));
    return result;
}

std::string RegexEscape(std::string_view literal) {
    std::string escaped;
    for (const char c : literal) {
        switch (c) {
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\f': escaped += "\\f"; break;
        default:
            // Blanks and "#" are included because a pattern in free-spacing mode would skip them,
            // and "-" because it forms ranges inside brackets. The listed characters are all
            // ASCII, so the bytes of longer UTF-8 characters pass through unchanged.
            if (std::string_view("\\^$.|?*+()[]{}#-/ ").find(c) != std::string_view::npos)
                escaped += '\\';
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace Reelplot::Engine
