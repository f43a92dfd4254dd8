// Dialogue markup: dialogue texts split into their segments and typed out a character at a time, rich text read,
// stripped and laid out, and colour texts read, as the dialogue popup and the text components do.

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "foundation/string_color_extractor.h"
#include "fuzz_run.h"
#include "player/view/dialog_popup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Reelplot::Fuzzing {
namespace {

/// What every reader of a rich text relies on: the runs cover the visible text in order, without gaps or empties.
void RequireWellFormed(const Engine::RichText& text) {
    std::size_t at = 0;
    for (const Engine::StyledRun& run : text.runs) {
        if (run.begin != at || run.end <= run.begin) {
            fprintf(stderr, "rich text runs do not cover the text at %zu\n", at);
            std::abort();
        }
        at = run.end;
    }
    if (at != text.visible.size()) {
        fprintf(stderr, "rich text runs end at %zu of %zu\n", at, text.visible.size());
        std::abort();
    }
}

void ReadMarkup(const std::string& markup) {
    RequireWellFormed(Engine::ParseRichText(markup, {}));
    Engine::StripRichTextTags(markup);
}

}  // namespace
}  // namespace Reelplot::Fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Reelplot::Fuzzing::SteppedRun run;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Reelplot;
    const std::string text(Fuzzing::AsText(data, size));

    for (const DialogPopup::TextSegment& segment : DialogPopup::ParseTextSegments(text)) {
        const int shown = static_cast<int>(segment.displayText.size());
        for (int count : {0, 1, shown / 2, shown - 1, shown, shown + 1})
            Fuzzing::ReadMarkup(DialogPopup::ComposeRichTextPreview(segment, count));
    }
    Fuzzing::ReadMarkup(text);
    Engine::TextSettings settings;
    settings.fontSize = 24;
    Engine::MakeTextLayout(text, settings, {480, 160});
    settings.bestFit = true;
    settings.truncate = true;
    Engine::MakeTextLayout(text, settings, {120, 40});

    StringColorExtractor::CleanString(text);
    StringColorExtractor::ToColor(text);
    DialogPopup::IsValidAudioName(text);
    return 0;
}
