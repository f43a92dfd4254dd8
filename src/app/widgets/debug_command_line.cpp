/*
 * Builds and runs a command console: a text field with run and list buttons, an answer line above
 * them, and a list of the known commands. Create makes the objects and stores them in the
 * component, Start connects the field, and SetShown decides what is visible. A typed line goes
 * through RunTyped to DebugCommands, and the first line of its reply comes back as the answer. The
 * list hangs on the canvas, not under the command line, so the component has to show, hide and
 * destroy it separately.
 */
#include "app/widgets/debug_command_line.h"

#include "app/theme.h"
#include "app/widgets/developer_menu.h"
#include "app/widgets/text_field.h"
#include "app/widgets/widgets.h"
#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "foundation/debug_commands.h"

namespace Reelplot {

using namespace Engine;

namespace {

constexpr float rowHeight = Theme::tapTarget;
constexpr float answerHeight = DebugCommandLine::answerHeight;
constexpr float buttonWidth = 150;
constexpr float listRowHeight = Theme::tapTarget * 0.75f;

/// Across the screen just above the developer menu's row: the game's own bottom row (choices, the hub's entries)
/// stays usable while the console is open, and at half the width a portrait screen would leave the field no room.
void PlaceLine(GameObject& line) {
    RectTransform& rect = line.Transform();
    rect.SetAnchors({0, DeveloperMenu::rowAnchor}, {1, DeveloperMenu::rowAnchor});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({Theme::spacing, Theme::spacingSmall});
    rect.SetSizeDelta({-2 * Theme::spacing, DebugCommandLine::height});
}

// `fromRight` is the gap between the object's right edge and the line's. The list button uses 0
// and the run button 150 + 12 = 162.
void PlaceInRow(GameObject& object, float fromRight, float width) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetPivot({1, 0});
    rect.SetAnchoredPosition({-fromRight, 0});
    rect.SetSizeDelta({width, rowHeight});
}

/// Over the console's list of lines and across the screen while open: at the list's half width, a portrait screen
/// cuts the commands' help short. Above the command line.
void PlaceList(GameObject& list) {
    RectTransform& rect = list.Transform();
    rect.SetAnchors({0, DeveloperMenu::rowAnchor}, {1, 1});
    rect.SetPivot({0.5f, 0});
    // One gap below the command line, its height, and one gap above it.
    const float bottom = 2 * Theme::spacingSmall + DebugCommandLine::height;
    rect.SetAnchoredPosition({0, bottom});
    // The bottom edge is already raised by `bottom`, so the height gives up that much plus 24,
    // which becomes the margin at the top.
    rect.SetSizeDelta({-2 * Theme::spacing, -(bottom + Theme::spacing)});
}

}  // namespace

DebugCommandLine& DebugCommandLine::Create(GameObject& canvas) {
    GameObject& line = GameObject::Create("DebugCommandLine", &canvas);
    PlaceLine(line);
    DebugCommandLine& commandLine = line.AddComponent<DebugCommandLine>();
    commandLine.line = &line;

    GameObject& fieldArea = GameObject::Create("CommandField", &line);
    RectTransform& fieldRect = fieldArea.Transform();
    fieldRect.SetAnchors({0, 0}, {1, 0});
    fieldRect.SetPivot({0, 0});
    // Leaves 2 * 150 + 2 * 12 = 324 at the right: both buttons, the gap between them and the gap
    // before them.
    fieldRect.SetSizeDelta({-(2 * buttonWidth + 2 * Theme::spacingSmall), rowHeight});
    fieldRect.SetAnchoredPosition({0, 0});
    commandLine.field = &Widgets::MakeTextField(fieldArea, "Field", "输入命令，如 help", Theme::captionSize);

    Button& run = Widgets::MakeButton(line, "RunCommand", "执行");
    PlaceInRow(run.Object(), buttonWidth + Theme::spacingSmall, buttonWidth);
    run.onClick.Add(&commandLine, &DebugCommandLine::RunTyped);
    Button& commands = Widgets::MakeButton(line, "ListCommands", "命令", Widgets::ButtonStyle::Secondary);
    PlaceInRow(commands.Object(), 0, buttonWidth);
    commands.onClick.Add(&commandLine, &DebugCommandLine::ToggleList);

    Text& answer = Widgets::MakeLabel(line, "CommandAnswer", "", Theme::captionSize);
    RectTransform& answerRect = answer.Object().Transform();
    answerRect.SetAnchors({0, 0}, {1, 0});
    answerRect.SetPivot({0, 0});
    // Above the field's row: 88 + 12 = 100 up from the line's bottom.
    answerRect.SetAnchoredPosition({0, rowHeight + Theme::spacingSmall});
    answerRect.SetSizeDelta({0, answerHeight});
    answer.SetAlignment(TextAnchor::MiddleLeft);
    // Replies may contain angle brackets, which should appear as typed and not be read as markup.
    answer.SetRichText(false);
    commandLine.answer = &answer;

    GameObject& list = Widgets::MakePanel(canvas, "DebugCommandList");
    PlaceList(list);
    GameObject& column = Widgets::MakeScrollingColumn(list, "Commands", Theme::spacingSmall);
    // Matches listOpen, which decides in SetShown whether the list appears.
    list.SetActive(false);
    commandLine.list = &list;
    commandLine.listContent = &column;
    return commandLine;
}

// Create sets the field only after adding the component, so it is not there yet at that moment; by
// Start it is.
void DebugCommandLine::Start() {
    if (field)
        field->onEndEdit.Add(this, &DebugCommandLine::OnEndEdit);
}

// The list is a child of the canvas and would otherwise outlive the command line.
void DebugCommandLine::OnDestroy() {
    if (list)
        Destroy(list.Get());
}

// The list shows only if the console is shown and the list was left open. Hiding the console keeps
// listOpen, so the list returns with it the next time.
void DebugCommandLine::SetShown(bool show) {
    shown = show;
    if (line && line->ActiveSelf() != show)
        line->SetActive(show);
    if (list && list->ActiveSelf() != (show && listOpen))
        list->SetActive(show && listOpen);
}

void DebugCommandLine::ToggleList() {
    listOpen = !listOpen;
    if (listOpen)
        RefreshList();
    // Applies the new listOpen without changing whether the console is shown. The rows are
    // refreshed first, so the list never opens with old entries.
    SetShown(shown);
}

// The text passed in is not used: RunTyped reads the field, as it does for the run button.
void DebugCommandLine::OnEndEdit(std::string) {
    // Leaving the field runs nothing; Enter does.
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter))
        RunTyped();
}

void DebugCommandLine::RunTyped() {
    if (!field)
        return;
    const DebugCommandResult result = DebugCommands::Current().RunLine(field->GetText());
    if (answer) {
        // The first line; the rest is in the console's log.
        const std::string& message = result.message;
        // Without a line break, find returns npos and substr gives the whole message.
        answer->SetText(message.substr(0, message.find('\n')));
        answer->SetColor(result.ok ? Theme::textPrimary : Theme::danger);
    }
    // The command may have changed what List returns, so an open list is brought up to date.
    if (listOpen)
        RefreshList();
}

void DebugCommandLine::RefreshList() {
    if (!listContent)
        return;
    const std::vector<DebugCommands::Entry> entries = DebugCommands::Current().List();
    // Rows are reused and only ever added. If the list shrinks from five entries to three, the
    // last two rows stay and are hidden below.
    while (rows.size() < entries.size()) {
        Button& row = Widgets::MakeButton(*listContent, "Command", "", Widgets::ButtonStyle::Secondary);
        row.Object().AddComponent<LayoutElement>().SetPreferredHeight(listRowHeight);
        // The list is still hidden when its first rows are made.
        if (Text* label = row.Object().GetComponentInChildren<Text>(true)) {
            label->SetFontSize(Theme::captionSize * 0.9f);
            label->SetAlignment(TextAnchor::MiddleLeft);
            // Clear of the row's rounded border.
            label->Object().Transform().SetAnchoredPosition({Theme::spacingSmall / 2, 0});
            label->Object().Transform().SetSizeDelta({-Theme::spacingSmall, 0});
            label->SetRichText(false);
        }
        // Taken before the row is added, so it equals the row's position in `rows`.
        const std::size_t index = rows.size();
        row.onClick.Add(this, [this, index] {
            // The entry is looked up again at the click, because the list may have changed since
            // the row was made. The index is checked for the same reason.
            const std::vector<DebugCommands::Entry> now = DebugCommands::Current().List();
            if (index >= now.size() || !field)
                return;
            // Only fills in the field, for example "set name " for a setting, with a trailing
            // space so that the value can be typed straight on. Nothing runs yet.
            field->SetText((now[index].isSetting ? "set " : "") + now[index].name + " ");
            field->ActivateInputField();
        });
        rows.emplace_back(&row);
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        Button* row = rows[index].Get();
        // A row destroyed elsewhere leaves an empty handle. It keeps its place, so the other rows
        // still match their indices.
        if (!row)
            continue;
        row->Object().SetActive(index < entries.size());
        if (index >= entries.size())
            continue;
        if (Text* label = row->Object().GetComponentInChildren<Text>(true))
            label->SetText(entries[index].name + "  " + entries[index].help);
    }
}

}  // namespace Reelplot
