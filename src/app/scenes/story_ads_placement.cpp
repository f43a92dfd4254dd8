#include "app/scenes/story_ads_placement.h"

#include "app/templates/story_ads_templates.h"
#include "app/templates/template_parts.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "player/video/skip_video_button.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

/// The donation total's chip, which the hint sits on.
constexpr float donationChipTop = 40 + Theme::tapTarget;

}  // namespace

void PlaceAdCountHint(GameObject& canvas, GameObject& hubScreen) {
    // The hint itself stays with the canvas, which is never switched off, so that it hears of an ad watched in play;
    // what it shows belongs to the hub, and is seen once the player is back there.
    GameObject& hint = Instantiate(AdCountHintTemplate(), &canvas);
    GameObject* shown = hint.FindChild("Container");
    if (!shown)
        return;
    shown->SetParent(&hubScreen, false);
    shown->SetName("AdCountHintShown");
    Place(*shown, {1, 0}, {1, 0}, {-48, donationChipTop + Theme::spacingSmall}, {460, 64});
    // The donation chip rises over the continue band on a narrow screen: the hint stays above both.
    KeepClear& keepClear = shown->AddComponent<KeepClear>();
    keepClear.way = KeepClear::Way::Up;
    for (const char* name : {"DonationChip", "Selection"})
        if (GameObject* below = hubScreen.FindChild(name))
            keepClear.controls.push_back(&below->Transform());
}

void PlaceRewardedAdButton(GameObject& playScreen, const PlacedVideoControls& controls) {
    GameObject& button = Instantiate(RewardedAdButtonTemplate(), &playScreen);
    RectTransform& rect = button.Transform();
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetPivot({1, 0});
    if (const SkipVideoButton* skip = controls.skipButton) {
        // The skip button's right edge and top, plus a gap.
        const RectTransform& skipRect = skip->Transform();
        const float right = skipRect.AnchoredPosition().x + skipRect.SizeDelta().x / 2;
        const float top = skipRect.AnchoredPosition().y + skipRect.SizeDelta().y / 2;
        rect.SetAnchoredPosition({right, top + Theme::spacing});
    } else {
        rect.SetAnchoredPosition({-Theme::spacingLarge, Theme::spacingLarge * 6});
    }
    const StoryPlayerView* view = playScreen.GetComponent<StoryPlayerView>();
    if (!view)
        return;
    // On a narrow screen the choices come up where it rests: it rises over them, and over the skip button that
    // rises too.
    if (RectTransform* choices = view->choicesContainer.Get()) {
        KeepClear& keepClear = button.AddComponent<KeepClear>();
        keepClear.way = KeepClear::Way::Up;
        keepClear.rows = {choices};
        if (SkipVideoButton* skip = controls.skipButton)
            keepClear.controls = {&skip->Transform()};
    }
    // A picture to tap laid over the clip where it rests (a ticket low on the right) keeps the whole of it: the
    // button steps aside to the picture's left, at its own height, clear of the choices and the skip button under it.
    if (RectTransform* overlays = view->overlayImageContainer.Get())
        KeepClear::Of(button, KeepClear::Way::Left).rows.push_back(overlays);
}

void PlaceAdTestPanel(GameObject& developmentCanvas) {
    // A toggle beside the traffic figures' own, and the panel under the figures, so that both can be open at once;
    // hidden until asked for.
    const float toggleHeight = Theme::tapTarget * 0.7f;
    Button& toggle = Widgets::MakeButton(developmentCanvas, "AdTestToggle", "广告", Widgets::ButtonStyle::Secondary);
    Place(toggle.Object(), {0, 1}, {0, 1}, {Theme::spacing * 2 + 200, -Theme::spacing}, {200, toggleHeight});
    Vector2 corner{Theme::spacing * 2 + 200, -Theme::spacing * 2 - toggleHeight};
    if (const GameObject* traffic = developmentCanvas.FindChild("TrafficPanel")) {
        const RectTransform& rect = traffic->Transform();
        corner = {rect.AnchoredPosition().x, rect.AnchoredPosition().y - rect.SizeDelta().y - Theme::spacing};
    }
    GameObject& panel = Instantiate(AdTestPanelTemplate(), &developmentCanvas);
    Place(panel, {0, 1}, {0, 1}, corner, {520, 200});
    panel.SetActive(false);
    const Handle<GameObject> shown = &panel;
    toggle.onClick.Add(Observed(panel), [shown] {
        if (GameObject* current = shown.Get())
            current->SetActive(!current->ActiveSelf());
    });
}

}  // namespace Reelplot
