/*
 * Turns a pattern into tokens and walks them either to print a broken-down time or to read one
 * back from text. Tokenize serves both directions, so quotes, escapes and runs of letters mean the
 * same in each. Formatting appends token after token to one string, whereas parsing lets a
 * DateReader eat the text from the front. The twelve-hour clock, the calendar and the day of the
 * week are judged only in its Finish, since their parts may come in any order.
 */
#include "engine/text/date_format.h"

#include "engine/text/letter_case.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

namespace Reelplot::Engine {
namespace {

constexpr std::string_view roundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::array<std::string_view, 12> monthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

/// A run of one pattern letter, or literal text.
struct Token {
    // 0 marks literal text, which sits in `literal` with `count` at 0; for a pattern letter
    // `literal` stays empty. "dd/" becomes {'d', 2, ""} and {0, 0, "/"}.
    char letter = 0;
    int count = 0;
    std::string literal;
};

std::string_view Abbreviated(std::string_view name, bool abbreviated) {
    return abbreviated ? name.substr(0, 3) : name;
}

// A letter listed here needs a case in both FormatToken and DateReader::Read. Without one it would
// fall to their default branch with an empty literal, printing nothing and matching without
// reading anything.
bool IsPatternLetter(char c) {
    return std::string_view("yMdHhmsfFtzK").find(c) != std::string_view::npos;
}

std::vector<Token> Tokenize(std::string_view pattern) {
    if (pattern == "o" || pattern == "O")
        pattern = roundTripPattern;
    std::vector<Token> tokens;
    // Joins neighbouring literals into one token, however they were quoted or escaped.
    // ParseDateTime relies on this when it looks for a point at the end of the single token before
    // an "F" run.
    const auto addLiteral = [&](std::string_view text) {
        if (tokens.empty() || tokens.back().letter != 0)
            tokens.emplace_back();
        tokens.back().literal += text;
    };
    for (std::size_t index = 0; index < pattern.size();) {
        const char c = pattern[index];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, index + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            addLiteral(pattern.substr(index + 1, end - index - 1));
            index = end + 1;
        } else if (c == '\\' && index + 1 < pattern.size()) {
            addLiteral(pattern.substr(index + 1, 1));
            index += 2;
        } else if (c == '%') {
            ++index;  // Marks a lone letter as a pattern of its own: "%d".
        } else if (IsPatternLetter(c)) {
            std::size_t end = index;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            tokens.push_back({c, static_cast<int>(end - index), {}});
            index = end;
        } else {
            addLiteral(pattern.substr(index, 1));
            ++index;
        }
    }
    return tokens;
}

// Returns 0 for Sunday to 6 for Saturday, even for a month of 13 or a day of 40, so FormatToken
// can index dayNames with a time that was not checked.
int DayOfWeek(int year, int month, int day) {
    // Days since 1970-01-01 (a Thursday) in the proleptic Gregorian calendar.
    const int shiftedYear = month <= 2 ? year - 1 : year;
    // The shifted year begins in March, which puts a leap day at its very end, where it moves no
    // later month. Subtracting 399 makes the division round down for negative years: -1 gives era
    // -1 and year 399 of it.
    const int era = (shiftedYear >= 0 ? shiftedYear : shiftedYear - 399) / 400;
    const int yearOfEra = shiftedYear - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long days = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
    // The remainder is -6 to 0 for days before 1970, so 11 is added: 4 for Thursday, plus 7 to
    // stay positive. 5 March 2026 is day 20517, a multiple of 7, and gives 11 % 7 = 4, Thursday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

std::string FormatOffset(int minutes, int count) {
    const char sign = minutes < 0 ? '-' : '+';
    // The sign is taken first, so that the division and remainder work on a positive number: -330
    // becomes "-05:30". Counts 1 and 2 drop the minutes, giving "-5" and "-05".
    minutes = std::abs(minutes);
    if (count == 1)
        return fmt::format("{}{}", sign, minutes / 60);
    if (count == 2)
        return fmt::format("{}{:02}", sign, minutes / 60);
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

/// Milliseconds as `digits` digits of the fraction of a second.
std::string FormatFraction(int millisecond, int digits) {
    // Digits are cut or padded on the right, not rounded: 129 gives "12" for two digits and
    // "1290000" for seven. The clamp keeps the starting text at exactly three digits.
    std::string fraction = fmt::format("{:03}", std::clamp(millisecond, 0, 999));
    fraction.resize(static_cast<std::size_t>(digits), '0');
    return fraction;
}

void FormatToken(std::string& text, const Token& token, const DateTimeFields& time) {
    const int count = token.count;
    const auto number = [&](int value, int width) { text += fmt::format("{:0{}}", value, width); };
    switch (token.letter) {
    case 'y':
        if (count <= 2)
            number(std::abs(time.year) % 100, count);
        else
            number(time.year, count);
        break;
    case 'M':
        if (count >= 3 && time.month >= 1 && time.month <= 12)
            text += Abbreviated(monthNames[static_cast<std::size_t>(time.month - 1)], count == 3);
        else
            number(time.month, std::min(count, 2));
        break;
    case 'd':
        if (count >= 3)
            text +=
                Abbreviated(dayNames[static_cast<std::size_t>(DayOfWeek(time.year, time.month, time.day))], count == 3);
        else
            number(time.day, count);
        break;
    case 'H': number(time.hour, std::min(count, 2)); break;
    case 'h': number(time.hour % 12 == 0 ? 12 : time.hour % 12, std::min(count, 2)); break;
    case 'm': number(time.minute, std::min(count, 2)); break;
    case 's': number(time.second, std::min(count, 2)); break;
    case 'f': text += FormatFraction(time.millisecond, std::min(count, 7)); break;
    case 'F': {
        std::string fraction = FormatFraction(time.millisecond, std::min(count, 7));
        // When the fraction is all zeros, find_last_not_of returns npos, and npos + 1 wraps to 0,
        // so everything is erased. 120 ms with "FFF" leaves "12".
        fraction.erase(fraction.find_last_not_of('0') + 1);
        if (fraction.empty() && text.ends_with('.'))
            text.pop_back();  // "ss.FFF" shows no point for a whole second.
        text += fraction;
        break;
    }
    case 't': text += std::string_view(time.hour < 12 ? "AM" : "PM").substr(0, count == 1 ? 1 : 2); break;
    case 'z': text += FormatOffset(time.utcOffsetMinutes, std::min(count, 3)); break;
    case 'K': text += FormatOffset(time.utcOffsetMinutes, 3); break;
    default: text += token.literal; break;
    }
}

/// Reads `text` from the front, token by token.
class DateReader {
public:
    explicit DateReader(std::string_view text) : rest(text) {}

    bool Read(const Token& token);
    bool AtEnd() const { return rest.empty(); }
    std::optional<DateTimeFields> Finish();

private:
    std::optional<int> Digits(int fewest, int most);
    std::optional<int> Name(std::span<const std::string_view> names, bool abbreviated);
    bool Literal(std::string_view literal);
    bool Offset(int count);
    bool Fraction(int fewest, int most);

    std::string_view rest;
    DateTimeFields time;
    // Kept apart from `time.hour`, as "tt" may come before or after "hh"; Finish joins the two.
    std::optional<int> twelveHour;
    std::optional<bool> afternoon;
    std::optional<int> dayOfWeek;
};

// Takes as many digits as it can up to `most`, and on failure leaves `rest` where it was. The cap
// splits runs without separators: "yyyyMMdd" reads "20260305" as 2026, 3 and 5.
std::optional<int> DateReader::Digits(int fewest, int most) {
    int value = 0;
    int count = 0;
    while (count < most && count < static_cast<int>(rest.size()) && rest[static_cast<std::size_t>(count)] >= '0' &&
           rest[static_cast<std::size_t>(count)] <= '9') {
        value = value * 10 + (rest[static_cast<std::size_t>(count)] - '0');
        ++count;
    }
    if (count < fewest)
        return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(count));
    return value;
}

std::optional<int> DateReader::Name(std::span<const std::string_view> names, bool abbreviated) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string_view name = Abbreviated(names[index], abbreviated);
        if (rest.size() >= name.size() && EqualsIgnoreCase(rest.substr(0, name.size()), name)) {
            rest.remove_prefix(name.size());
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

// Compares case as well, unlike Name. A mismatch consumes nothing, which lets ParseDateTime try a
// shorter literal at the same place; an empty literal matches anywhere.
bool DateReader::Literal(std::string_view literal) {
    if (!rest.starts_with(literal))
        return false;
    rest.remove_prefix(literal.size());
    return true;
}

// A `count` of 0 stands for "K", which also accepts "Z" or nothing at all; 1 to 3 are runs of "z".
bool DateReader::Offset(int count) {
    if (count == 0 && Literal("Z")) {
        time.utcOffsetMinutes = 0;
        return true;
    }
    if (rest.empty() || (rest.front() != '+' && rest.front() != '-'))
        return count == 0;  // An offset of "K" may be absent.
    const int sign = rest.front() == '-' ? -1 : 1;
    rest.remove_prefix(1);
    const std::optional<int> hours = Digits(count == 1 ? 1 : 2, 2);
    if (!hours)
        return false;
    int minutes = 0;
    if (count == 0 || count == 3) {
        const std::optional<int> parsed = Literal(":") ? Digits(2, 2) : std::nullopt;
        if (!parsed || *parsed >= 60)
            return false;
        minutes = *parsed;
    }
    time.utcOffsetMinutes = sign * (*hours * 60 + minutes);
    return *hours <= 14;
}

bool DateReader::Fraction(int fewest, int most) {
    int millisecond = 0;
    int count = 0;
    while (count < most && !rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        if (count < 3)
            millisecond = millisecond * 10 + (rest.front() - '0');
        rest.remove_prefix(1);
        ++count;
    }
    // Fewer than three digits are scaled up, since "5" is half a second, 500 ms. From "1234567"
    // only 123 is kept.
    for (int scale = count; scale < 3; ++scale)
        millisecond *= 10;
    time.millisecond = millisecond;
    return count >= fewest;
}

bool DateReader::Read(const Token& token) {
    const int count = token.count;
    const auto store = [](int& field, std::optional<int> value) {
        if (value)
            field = *value;
        return value.has_value();
    };
    switch (token.letter) {
    case 'y':
        if (count <= 2) {
            const std::optional<int> year = Digits(count, 2);
            // Two digits are 1950–2049.
            return store(time.year, year ? std::optional<int>(*year < 50 ? 2000 + *year : 1900 + *year) : year);
        }
        return store(time.year, Digits(count, std::max(count, 4)));
    case 'M':
        if (count >= 3) {
            const std::optional<int> month = Name(monthNames, count == 3);
            return store(time.month, month ? std::optional<int>(*month + 1) : month);
        }
        return store(time.month, Digits(count, 2));
    case 'd':
        if (count >= 3)
            return (dayOfWeek = Name(dayNames, count == 3)).has_value();
        return store(time.day, Digits(count, 2));
    case 'H': return store(time.hour, Digits(std::min(count, 2), 2));
    case 'h': return (twelveHour = Digits(std::min(count, 2), 2)).has_value();
    case 'm': return store(time.minute, Digits(std::min(count, 2), 2));
    case 's': return store(time.second, Digits(std::min(count, 2), 2));
    // "f" wants exactly as many digits as letters, up to seven, while "F" takes up to that number
    // and accepts none.
    case 'f': return Fraction(std::min(count, 7), std::min(count, 7));
    case 'F': return Fraction(0, std::min(count, 7));
    case 't': {
        const std::size_t length = count == 1 ? 1 : 2;
        if (Literal(std::string_view("AM").substr(0, length)))
            afternoon = false;
        else if (Literal(std::string_view("PM").substr(0, length)))
            afternoon = true;
        return afternoon.has_value();
    }
    case 'z': return Offset(std::min(count, 3));
    case 'K': return Offset(0);
    default: return Literal(token.literal);
    }
}

std::optional<DateTimeFields> DateReader::Finish() {
    if (twelveHour) {
        if (*twelveHour < 1 || *twelveHour > 12)
            return std::nullopt;
        // With AM or PM, `% 12` turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is
        // 12, 3 PM is 15. Without either, the hour stands as read.
        time.hour = afternoon ? *twelveHour % 12 + (*afternoon ? 12 : 0) : *twelveHour;
    }
    if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > DaysInMonth(time.year, time.month) ||
        time.hour > 23 || time.minute > 59 || time.second > 59)
        return std::nullopt;
    if (dayOfWeek && *dayOfWeek != DayOfWeek(time.year, time.month, time.day))
        return std::nullopt;
    return time;
}

}  // namespace

std::string FormatDateTime(const DateTimeFields& time, std::string_view pattern) {
    std::string text;
    for (const Token& token : Tokenize(pattern))
        FormatToken(text, token, time);
    return text;
}

std::optional<DateTimeFields> ParseDateTime(std::string_view text, std::string_view pattern) {
    DateReader reader(text);
    const std::vector<Token> tokens = Tokenize(pattern);
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        if (reader.Read(tokens[index]))
            continue;
        // A whole second drops the point before "FFF", as formatting does.
        const Token& token = tokens[index];
        // Only literal text gets a second try, because tokens of a pattern letter have an empty
        // `literal`. With "ss.FFF" and the text "07", the "." fails and the shortened "" then
        // matches.
        const bool beforeOptionalFraction = index + 1 < tokens.size() && tokens[index + 1].letter == 'F';
        if (!beforeOptionalFraction || !token.literal.ends_with('.') ||
            !reader.Read({0, 0, token.literal.substr(0, token.literal.size() - 1)}))
            return std::nullopt;
        // Skips the "F" token along with its point, leaving the milliseconds at 0. If it still
        // ran, "0712" would pass as 7 seconds and a fraction of 12 with no point between them.
        ++index;
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return reader.Finish();
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // The table holds 28 for February, and a leap year replaces just that entry: 2024 gives 29,
    // 1900 gives 28.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace Reelplot::Engine
