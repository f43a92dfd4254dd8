/*
 * Finds where lines may break by running ICU's line iterator over the text and translating its
 * UTF-16 positions back to character indices.
 */
#include "engine/text/text_layout_lines.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace Reelplot::Engine {
namespace {

/// Made once a run: making one reads ICU's rules.
struct LineBreaker {
    std::unique_ptr<icu::BreakIterator> iterator;

    LineBreaker() {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale("zh", "CN"), status));
        if (U_FAILURE(status)) {
            LogError("cannot break lines: {}", u_errorName(status));
            // Without an iterator no opportunities are reported, and wrapping falls back to
            // breaking between clusters.
            iterator.reset();
        }
    }
};

}  // namespace

std::vector<bool> LineBreakOpportunities(const std::vector<char32_t>& characters) {
    std::vector<bool> opportunities(characters.size(), false);
    icu::BreakIterator* iterator = RunState<LineBreaker>().iterator.get();
    if (!iterator || characters.empty())
        return opportunities;

    icu::UnicodeString units;
    std::vector<int> characterAtUnit;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        units.append(static_cast<UChar32>(characters[index]));
        // A character above U+FFFF takes two units, and both map to it: "A😀B" gives 0, 1, 1, 2,
        // with 3 added below for the end.
        characterAtUnit.resize(static_cast<std::size_t>(units.length()), static_cast<int>(index));
    }
    characterAtUnit.push_back(static_cast<int>(characters.size()));

    // The iterator reads from `units`, which therefore has to outlive the walk.
    iterator->setText(units);
    for (int boundary = iterator->first(); boundary != icu::BreakIterator::DONE; boundary = iterator->next()) {
        const int character = characterAtUnit[static_cast<std::size_t>(boundary)];
        // The boundaries at the text's start and end are not breaks between characters, and the
        // end has no entry in the result.
        if (character > 0 && character < static_cast<int>(characters.size()))
            opportunities[static_cast<std::size_t>(character)] = true;
    }
    return opportunities;
}

}  // namespace Reelplot::Engine
