/*
 * Holds three templates for ad controls. Each function returns a name and a builder that later
 * runs on a given root, makes the children, adds one controlling component and hands it the parts
 * it works with. No ad is loaded or counted here, and the hint and status lines get no text. The
 * rewarded button sizes its own root; the other two leave the root's size to whoever places them.
 */
#include "app/templates/story_ads_templates.h"

#include "ads/ad_count_hint_ui.h"
#include "ads/ad_test_ui.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "player/ads/ad_rewarded_button.h"

namespace Reelplot {
namespace {

using namespace TemplateParts;

constexpr std::string_view adBadgePath = "UI/Common/AdBadge";
constexpr float rewardedButtonWidth = 380;
constexpr float hintWidth = 460;
constexpr float hintHeight = 64;
constexpr float testPanelWidth = 520;

}  // namespace

ObjectTemplate RewardedAdButtonTemplate() {
    return {"AdRewardedButton", [](GameObject& root) {
                Widgets::Place(root, {1, 0}, {rewardedButtonWidth, Theme::tapTarget + 8});
                AddPanel(root, Theme::panel, (Theme::tapTarget + 8) / 2);
                Button& button = root.AddComponent<Button>();
                // The button shows its state on the panel, so AddPanel has to come first:
                // GetComponent looks for it on this same root.
                button.SetTargetGraphic(root.GetComponent<Panel>());
                GameObject& badge = Child("AdBadge", root);
                Place(badge, {0, 0.5f}, {0, 0.5f}, {Theme::spacing, 0}, {52, 52});
                AddIcon(badge, adBadgePath);
                GameObject& label = Child("Label", root);
                // The 64 is the badge's 52 and a gap of 12. The width takes off the same 64 and a
                // spacing at each side: with a spacing of 16, the label runs from 80 to 364 of the
                // 380.
                Place(label, {0, 0.5f}, {0, 0.5f}, {Theme::spacing + 64, 0},
                      {rewardedButtonWidth - Theme::spacing * 2 - 64, Theme::tapTarget});
                AddText(label, Theme::bodySize, Theme::accent, TextAnchor::MiddleLeft, true).SetText("看广告领奖励");
                root.AddComponent<AdRewardedButton>().button = &button;
            }};
}

ObjectTemplate AdCountHintTemplate() {
    return {"AdCountHint", [](GameObject& root) {
                // The box is a child, so that hiding it leaves the root and the component on it
                // active.
                GameObject& container = Stretched("Container", root);
                // Half of the 64 height gives fully round ends only if the root is placed 64 tall,
                // as the container stretches with it.
                AddPanel(container, Theme::panel, hintHeight / 2);
                GameObject& line = Child("HintText", container);
                line.Transform().Stretch();
                Text& text = AddText(line, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter);
                AdCountHintUI& hint = root.AddComponent<AdCountHintUI>();
                hint.hintContainer = &container;
                hint.hintText = &text;
            }};
}

ObjectTemplate AdTestPanelTemplate() {
    return {"AdTestPanel", [](GameObject& root) {
                // Shared by both buttons and by the status panel's offset, so a change here moves
                // the panel along with them.
                const float buttonHeight = Theme::tapTarget * 0.7f;
                AdTestUI& panel = root.AddComponent<AdTestUI>();
                Button& splash =
                    Widgets::MakeButton(root, "SplashAdButton", "开屏广告", Widgets::ButtonStyle::Secondary);
                Place(splash.Object(), {0, 1}, {0, 1}, {0, 0}, {(testPanelWidth - Theme::spacing) / 2, buttonHeight});
                Button& reward =
                    Widgets::MakeButton(root, "RewardAdButton", "激励视频", Widgets::ButtonStyle::Secondary);
                // The two buttons share the width with one spacing between them: with a spacing of
                // 20, each is 250 wide and the second runs from 270 to 520, level with the status
                // panel's right edge.
                Place(reward.Object(), {0, 1}, {0, 1}, {(testPanelWidth + Theme::spacing) / 2, 0},
                      {(testPanelWidth - Theme::spacing) / 2, buttonHeight});
                GameObject& status = Widgets::MakePanel(root, "StatusPanel");
                Place(status, {0, 1}, {0, 1}, {0, -buttonHeight - Theme::spacingSmall}, {testPanelWidth, hintHeight});
                GameObject& line = Child("StatusText", status);
                line.Transform().Stretch();
                Text& text = AddText(line, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter);
                panel.splashAdButton = &splash;
                panel.rewardAdButton = &reward;
                panel.statusText = &text;
                // The text is inside this panel, so hiding the panel takes the line with it.
                panel.statusPanel = &status;
            }};
}

}  // namespace Reelplot
