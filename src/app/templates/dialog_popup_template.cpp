#include "app/templates/dialog_popup_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/dialogue_box_fit.h"
#include "app/widgets/keep_clear.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

// Low over the picture, clear of the subtitle band under it and of the skip button at the right; as tall as its
// longest line needs, from two lines to five whatever the picture's shape, so that a short picture on a tall screen
// still shows the line whole. Its width gives way only where a button at the screen's edge comes over it, so a
// portrait screen keeps the whole line.
constexpr Vector2 PanelAnchorMin{0.14f, 0.12f};
constexpr Vector2 PanelAnchorMax{0.86f, 0.12f};
constexpr float SpeakerHeight = 48;
constexpr float LineSize = 36;
/// The box beside its line: the speaker band over the line, and the margins.
constexpr float PanelChrome = 2 * Theme::spacing + SpeakerHeight + Theme::spacingSmall;
/// Before the first dialogue is measured: two lines.
constexpr float PanelHeight = PanelChrome + 2 * 1.4f * LineSize;

}  // namespace

ObjectTemplate DialogPopupTemplate(Handle<RectTransform> barsBelow, std::vector<Handle<RectTransform>> atRight,
                                   std::vector<Handle<RectTransform>> below) {
    return {"DialogPopup", [barsBelow, atRight, below](GameObject& root) {
                root.Transform().Stretch();
                DialogPopup& popup = root.AddComponent<DialogPopup>();
                CanvasGroup& group = root.AddComponent<CanvasGroup>();
                // Taps go through to the story, which forwards them to the box.
                group.SetBlocksRaycasts(false);
                group.SetInteractable(false);
                popup.canvasGroup = &group;

                GameObject& panel = Child("DialogPanel", root);
                RectTransform& rect = panel.Transform();
                rect.SetAnchors(PanelAnchorMin, PanelAnchorMax);
                rect.SetPivot({0.5f, 0});
                rect.SetSizeDelta({0, PanelHeight});
                rect.SetAnchoredPosition({0, 0});
                AddPanel(panel, Theme::panel).SetRaycastTarget(false);
                popup.dialogPanel = &rect;
                if (barsBelow || !below.empty()) {
                    KeepClear& overBars = panel.AddComponent<KeepClear>();
                    overBars.way = KeepClear::Way::Up;
                    if (barsBelow)
                        overBars.rows = {barsBelow};
                    overBars.controls = below;
                }
                if (!atRight.empty()) {
                    KeepClear& besideButtons = panel.AddComponent<KeepClear>();
                    besideButtons.way = KeepClear::Way::InFromRight;
                    besideButtons.controls = atRight;
                }

                GameObject& speaker = Child("SpeakerText", panel);
                RectTransform& speakerRect = speaker.Transform();
                speakerRect.SetAnchors({0, 1}, {1, 1});
                speakerRect.SetPivot({0.5f, 1});
                speakerRect.SetSizeDelta({-2 * Theme::spacingLarge, SpeakerHeight});
                speakerRect.SetAnchoredPosition({0, -Theme::spacing});
                popup.speakerText = &AddText(speaker, Theme::bodySize, Theme::accent, TextAnchor::MiddleLeft, true);

                GameObject& line = Child("DialogText", panel);
                RectTransform& lineRect = line.Transform();
                lineRect.SetAnchors({0, 0}, {1, 1});
                lineRect.SetPivot({0.5f, 0.5f});
                lineRect.SetSizeDelta({-2 * Theme::spacingLarge, -PanelChrome});
                lineRect.SetAnchoredPosition({0, -(SpeakerHeight + Theme::spacingSmall) / 2});
                Text& text = AddText(line, LineSize, Theme::textPrimary, TextAnchor::UpperLeft);
                popup.dialogText = &text;

                DialogueBoxFit& fit = panel.AddComponent<DialogueBoxFit>();
                fit.popup = &popup;
                fit.line = &text;
                fit.chrome = PanelChrome;
            }};
}

void BuildDialogueLayer(GameObject& root, StoryPlayerView& view) {
    GameObject& layer = Stretched("DialogPopupParent", root);
    view.dialogPopupParent = &layer.Transform();
}

}  // namespace Reelplot
