/*
 * Puts the log list, its toggle button and the command line on one canvas and makes them mirror
 * the console. The key and the button change only the console's own state; each frame the panel
 * reads that state back and applies it to the list and the line. New lines merely set a flag, and
 * the texts are rewritten when a frame finds the flag set while the console is shown, so several
 * lines in one frame cost one rewrite.
 */
#include "app/widgets/debug_console_panel.h"

#include "app/theme.h"
#include "app/widgets/debug_command_line.h"
#include "app/widgets/developer_menu.h"
#include "app/widgets/widgets.h"
#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/size_fitters.h"
#include "foundation/debug_console.h"

#include <algorithm>

namespace Reelplot {

using namespace Engine;

namespace {

constexpr float lineSize = 22;

Color ColourOf(LogKind kind) {
    switch (kind) {
    case LogKind::Info: return Theme::textPrimary;
    case LogKind::Warning: return Theme::accent;
    case LogKind::Error:
    case LogKind::Exception: return Theme::danger;
    }
    return Theme::textPrimary;
}

GameObject& MakeList(GameObject& canvas) {
    GameObject& list = Widgets::MakePanel(canvas, "DebugConsolePanel");
    RectTransform& frame = list.Transform();
    // The right half above the command line, which runs above the developer menu's row.
    frame.SetAnchors({0.5f, DeveloperMenu::rowAnchor}, {1, 1});
    frame.SetPivot({1, 0});
    const float bottom = 2 * Theme::spacingSmall + DebugCommandLine::height;
    frame.SetAnchoredPosition({-Theme::spacing, bottom});
    // With the pivot at the bottom right, the size is the anchored area less these amounts: the
    // left edge lands exactly on the canvas's middle, and `spacing` stays free at the right and at
    // the top.
    frame.SetSizeDelta({-Theme::spacing, -(bottom + Theme::spacing)});
    return list;
}

/// Placed by the developer menu.
void MakeToggleButton(GameObject& canvas, DebugConsole& console) {
    Button& button = Widgets::MakeButton(canvas, "DebugConsoleToggle", "日志", Widgets::ButtonStyle::Secondary);
    button.onClick.Add(&console, [&console] { console.Toggle(); });
}

}  // namespace

DebugConsolePanel& DebugConsolePanel::Create(GameObject& canvas, DebugConsole& console) {
    GameObject& list = MakeList(canvas);
    GameObject& body = Widgets::MakeScrollingColumn(list, "Lines", 4);
    ScrollRect& view = *list.GetComponent<ScrollRect>();
    MakeToggleButton(canvas, console);
    // On the canvas, which stays active while the list hides.
    DebugConsolePanel& panel = canvas.AddComponent<DebugConsolePanel>();
    panel.console = &console;
    panel.list = &list;
    panel.scroll = &view;
    panel.content = &body;
    panel.commandLine = &DebugCommandLine::Create(canvas);
    return panel;
}

void DebugConsolePanel::Start() {
    if (console)
        console->OnLinesChanged.Add(this, [this] { stale = true; });
    ShowFollowingTheConsole();
}

void DebugConsolePanel::Update() {
    if (!console)
        return;
    // Read before the state is applied, so that a key press takes effect in the same frame.
    if (Input::GetKeyDown(toggleKey))
        console->Toggle();
    ShowFollowingTheConsole();
}

void DebugConsolePanel::ShowFollowingTheConsole() {
    const bool shown = console && console->IsShown();
    if (list && list->ActiveSelf() != shown)
        list->SetActive(shown);
    if (commandLine)
        commandLine->SetShown(shown);
    // While hidden the flag stays set, so opening the list catches up on what was logged
    // meanwhile.
    if (shown && stale)
        Refresh();
}

void DebugConsolePanel::Refresh() {
    stale = false;
    const auto& lines = console->Lines();
    const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(std::max(visibleLines, 1)));
    const std::size_t first = lines.size() - count;
    for (std::size_t index = 0; index < count; ++index) {
        Text& text = LineText(index);
        text.Object().SetActive(true);
        text.SetText(lines[first + index].text);
        text.SetColor(ColourOf(lines[first + index].kind));
    }
    // Texts left from a longer list are hidden and kept for reuse.
    for (std::size_t index = count; index < lineTexts.size(); ++index)
        if (lineTexts[index])
            lineTexts[index]->Object().SetActive(false);
    StartRoutine(ScrollToNewest());
}

Routine DebugConsolePanel::ScrollToNewest() {
    // The newest line is at the bottom, where a console is read; the list knows its new height after layout.
    co_await NextFrame();
    Canvas::ForceUpdateCanvases();
    if (scroll)
        scroll->SetVerticalNormalizedPosition(0);
}

// Adds texts until `index` exists, so that later refreshes rewrite the same texts instead of
// building new ones.
Text& DebugConsolePanel::LineText(std::size_t index) {
    while (lineTexts.size() <= index) {
        Text& text = Widgets::MakeLabel(*content, "Line", "", lineSize);
        // Log lines are shown as written, brackets and all.
        text.SetRichText(false);
        text.SetVerticalOverflow(Text::VerticalOverflow::Overflow);
        lineTexts.emplace_back(&text);
    }
    return *lineTexts[index];
}

}  // namespace Reelplot
