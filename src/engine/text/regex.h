#pragma once

#include "engine/base/names.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Reelplot::Engine {

struct RegexOptions {
    bool ignoreCase = false;
    /// "^" and "$" match at each line too.
    bool multiline = false;
    /// "." matches line ends too.
    bool dotMatchesNewline = false;
    /// How long one search may run, in the match engine's steps, each of the order of a millisecond; 0 for no limit.
    /// A search that runs out fails and is logged, so that a runaway pattern cannot freeze a frame.
    int timeLimit = 200;
};

/// Positions and lengths count characters (code points), not bytes.
struct RegexGroup {
    bool matched = false;
    int index = 0;
    int length = 0;
    std::string value;
};

struct RegexMatch {
    /// Something matched.
    bool success = false;
    /// The pattern is invalid or the search ran out of time; `success` is false too.
    bool failed = false;
    int index = 0;
    int length = 0;
    std::string value;
    /// Group 0 is the whole match; then the pattern's groups in order, matched or not.
    std::vector<RegexGroup> groups;
};

struct RegexMatches {
    std::vector<RegexMatch> matches;
    /// As in `RegexMatch`; `matches` holds those found before.
    bool failed = false;
};

struct RegexReplacement {
    /// The input unchanged if the search failed.
    std::string text;
    int count = 0;
    bool failed = false;
};

struct RegexSplit {
    /// The input alone if the search failed.
    std::vector<std::string> parts;
    bool failed = false;
};

/// A compiled regular expression over Unicode. Compiling never throws: a bad pattern gives a regex that is not
/// valid, says why, and fails every search. One thread at a time.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexOptions options = {});
    Regex(const Regex& other);
    Regex(Regex&& other) noexcept;
    Regex& operator=(const Regex& other);
    Regex& operator=(Regex&& other) noexcept;
    ~Regex();

    bool IsValid() const;
    /// Why the pattern did not compile, or empty.
    const std::string& Error() const;
    const std::string& Pattern() const;
    int GroupCount() const;
    /// The number of the group called `name`, or -1.
    int GroupNumber(std::string_view name) const;

    /// Does the pattern occur anywhere? False as well when the search fails; `Search` tells the two apart.
    bool IsMatch(std::string_view text) const;
    /// Does the whole text match?
    RegexMatch MatchWhole(std::string_view text) const;
    /// The first match at or after character `start`.
    RegexMatch Search(std::string_view text, int start = 0) const;
    RegexMatches FindAll(std::string_view text) const;
    /// Replaces up to `maxCount` matches (all if negative). In `replacement`, "$1" or "${name}" stands for a group,
    /// "$&" or "$0" for the whole match and "$$" for "$"; anything else is literal.
    RegexReplacement Replace(std::string_view text, std::string_view replacement, int maxCount = -1) const;
    /// The pieces between matches; groups are not included.
    RegexSplit Split(std::string_view text) const;

private:
    /// Also gives each match's byte span, when asked.
    RegexMatches FindAllAt(std::string_view text, std::vector<std::pair<std::size_t, std::size_t>>* spans) const;

    struct Impl;
    std::unique_ptr<Impl> impl;
};

/// A pattern that matches `literal` and nothing else.
std::string RegexEscape(std::string_view literal);

}  // namespace Reelplot::Engine
