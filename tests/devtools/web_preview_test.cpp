/*
 * Tests pasting from the browser into an input field, and the preview entry's answers in a build
 * that offers no preview. The paste cases share one field and bridge, so each row sets text and
 * selection afresh before pasting. The preview test captures engine log lines, because the reasons
 * for a refusal appear only there.
 */
#include "devtools/web_paste_bridge.h"
#include "devtools/web_preview_entry_bootstrap.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

TEST(WebPasteBridge, APasteReplacesTheSelectionWhicheverWayItWasMadeAndPutsTheCaretAfterIt) {
    struct Case {
        const char* what;
        const char* before;
        int anchor, focus;
        const char* pasted;
        const char* after;
        int caret;
    };
    // Positions count characters, not bytes. In the first row 1 to 3 covers two characters; two
    // pasted ones take their place and the caret lands at 1 + 2 = 3, whichever end is the anchor.
    // In the last row 5 and 9 lie outside an empty text and are pulled back to 0, so the caret
    // ends at 2.
    const Case cases[] = {
        {"a forward selection", "雨夜来信", 1, 3, "晚风", "雨晚风信", 3},
        {"the same selection made backwards", "雨夜来信", 3, 1, "晚风", "雨晚风信", 3},
        {"no selection", "ab", 1, 1, "节点", "a节点b", 3},
        {"an empty field with its caret past the end", "", 5, 9, "n1", "n1", 2},
    };
    EngineRun run;
    GameObject& object = GameObject::Create("Field");
    Engine::InputField& field = object.AddComponent<Engine::InputField>();
    WebPasteBridge& bridge = object.AddComponent<WebPasteBridge>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field.SetText(c.before);
        field.SetSelectionAnchorPosition(c.anchor);
        field.SetSelectionFocusPosition(c.focus);
        bridge.OnBrowserPaste(c.pasted);
        EXPECT_EQ(field.GetText(), c.after);
        EXPECT_EQ(field.CaretPosition(), c.caret);
        // Anchor and caret coincide, so nothing stays selected and the next paste would insert
        // rather than replace.
        EXPECT_EQ(field.SelectionAnchorPosition(), c.caret);
    }

    // An empty paste changes nothing; `n1` is left over from the last table row.
    bridge.OnBrowserPaste("");
    EXPECT_EQ(field.GetText(), "n1");
    bridge.StopListening();
    bridge.OnBrowserPaste("x");
    EXPECT_EQ(field.GetText(), "n1");
}

TEST(WebPreviewEntry, ThisBuildNamesNoPreviewAndBypassesNoGateEvenForTheNamedChapter) {
    // Debug lines pass in a development build only.
    EngineRun run({.development = true});
    std::vector<std::string> lines;
    SetEngineLogOutput([&lines](LogKind, std::string_view line) { lines.emplace_back(line); });
    LogManager& logs = GameObject::Create("Log").AddComponent<LogManager>();
    logs.SetConfigLoggingEnabled(true);
    logs.logConfig->EnableAllTags();

    WebPreviewEntryBootstrap::SetPreviewChapterId("Chapter2");
    // The ids differ only in case and the log below reports them as matching. The refusal comes
    // from the absent chapter override, not from the comparison.
    EXPECT_FALSE(WebPreviewEntryBootstrap::ShouldBypassChapterEntryGates("chapter2"));
    WebPreviewEntryBootstrap::RefreshFromUrl("");
    EXPECT_FALSE(WebPreviewEntryBootstrap::PreviewChapterId());
    // Starts filled to show that a failed lookup clears the output instead of leaving an old node
    // in it.
    std::optional<std::string> node = "stale";
    EXPECT_FALSE(WebPreviewEntryBootstrap::TryGetUrlNodeOverride("Chapter2", node));
    EXPECT_FALSE(node);

    auto wrote = [&lines](std::string_view part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(wrote("requestChapter=chapter2 urlChapter=Chapter2 chapterMatch=True HasChapterOverride=False -> "
                      "bypass=False"));
    EXPECT_TRUE(wrote("caller=-"));
    EXPECT_TRUE(wrote("TryGetUrlNodeOverride: chapterId=Chapter2 HasChapterOverride=False previewNode=null -> false"));

    WebPreviewEntryService& service = GameObject::Create("Preview").AddComponent<WebPreviewEntryService>();
    EXPECT_FALSE(service.HasChapterOverride());
    EXPECT_FALSE(service.UsesImplicitHostedPreviewEntryGates());
    // The component gives an empty string where the static function above gives an empty optional.
    EXPECT_EQ(service.PreviewChapterId(), "");
}

}  // namespace
}  // namespace Reelplot::Testing
