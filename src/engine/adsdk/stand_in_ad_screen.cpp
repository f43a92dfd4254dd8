#include "engine/adsdk/stand_in_ad_screen.h"

#include "engine/adsdk/ad_stand_in.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

namespace Reelplot::Engine::Detail {

namespace {

const Color backdrop{0.03f, 0.03f, 0.05f, 1};
const Color card{1, 1, 1, 0.08f};
const Color edge{1, 1, 1, 0.25f};
const Color mainText{1, 1, 1, 0.95f};
const Color quietText{1, 1, 1, 0.6f};
const Color warning{1, 0.76f, 0.28f, 1};

// Both anchors are the same point, so the size delta is the full size and the position is the
// offset of the pivot from that point.
GameObject& Placed(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                   Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.Transform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

Text& Label(GameObject& object, const std::string& text, float size, const Color& color, bool bold = false) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // Text takes no taps, so one on a button's caption reaches the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

/// A pill button; the tap reaches the stand-in of the moment, so no pointer is kept.
void PillButton(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 pivot,
                Vector2 position, Vector2 size, void (AdStandIn::*tap)()) {
    GameObject& object = Placed(name, parent, anchor, pivot, position, size);
    // Half the height as the radius gives fully round ends: 44 for a button 88 high.
    object.AddComponent<Panel>().SetStyle({size.y / 2, card, 2, edge});
    Button& button = object.AddComponent<Button>();
    button.onClick.Add(nullptr, [tap] {
        if (AdStandIn* network = RunningAdStandIn())
            (network->*tap)();
    });
    GameObject& label = GameObject::Create("Label", &object);
    label.Transform().Stretch();
    Label(label, text, 34, mainText);
}

}  // namespace

StandInAdScreen::StandInAdScreen(const std::string& kindName, const std::string& codeId) {
    GameObject& canvasObject = GameObject::Create("AdStandInCanvas");
    DontDestroyOnLoad(canvasObject);
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    canvasObject.AddComponent<GraphicRaycaster>();
    root = &canvasObject;

    // Takes every tap that the buttons do not.
    GameObject& blocker = GameObject::Create("Backdrop", &canvasObject);
    // Made before its siblings, so that they draw over it and the buttons get their taps first.
    blocker.Transform().Stretch();
    blocker.AddComponent<Image>().SetColor(backdrop);

    GameObject& middle = Placed("Placeholder", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {960, 400});
    middle.AddComponent<Panel>().SetStyle({32, card, 2, edge});
    // Lets taps on the card fall through to the backdrop.
    middle.GetComponent<Panel>()->SetRaycastTarget(false);
    Label(Placed("Title", middle, {0.5f, 1}, {0.5f, 1}, {0, -60}, {900, 80}), "广告占位 · 未接入真实广告网络", 52,
          warning, true);
    Label(Placed("Kind", middle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {900, 60}), kindName, 40, mainText);
    Label(Placed("Slot", middle, {0.5f, 0}, {0.5f, 0}, {0, 60}, {900, 50}), fmt::format("广告位 {}", codeId), 30,
          quietText);

    GameObject& timer = Placed("Countdown", canvasObject, {1, 1}, {1, 1}, {-452, -48}, {200, 88});
    timer.AddComponent<Panel>().SetStyle({44, card, 0, edge});
    timer.GetComponent<Panel>()->SetRaycastTarget(false);
    GameObject& timerText = GameObject::Create("Label", &timer);
    timerText.Transform().Stretch();
    // Blank until the first ShowSecondsLeft, which needs this label to write to.
    countdown = &Label(timerText, "", 34, mainText);

    // The top row is measured from the right edge with 20 between neighbours: close covers 48 to
    // 216, skip 236 to 432 and the countdown 452 to 652. Changing one width means moving those to
    // its left.
    PillButton(canvasObject, "SkipButton", "跳过", {1, 1}, {1, 1}, {-236, -48}, {196, 88}, &AdStandIn::SkipShownAd);
    PillButton(canvasObject, "CloseButton", "关闭", {1, 1}, {1, 1}, {-48, -48}, {168, 88}, &AdStandIn::CloseShownAd);
    PillButton(canvasObject, "AdBarButton", "了解详情", {0.5f, 0}, {0.5f, 0}, {0, 96}, {360, 96},
               &AdStandIn::ClickShownAd);
}

StandInAdScreen::~StandInAdScreen() {
    // The handle gives null if the canvas is already gone.
    if (GameObject* object = root.Get())
        Destroy(object);
}

void StandInAdScreen::ShowSecondsLeft(double seconds) {
    // Rounds up, so 4.2 reads as 5 and 0 is reached only at the end; the small subtraction keeps
    // 5.0000001 from reading as 6. Any negative time becomes -1. As shownSeconds starts at -2,
    // which no call produces, the first call always writes the label.
    const int whole = seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds - 1e-6));
    if (whole == shownSeconds || !countdown)
        return;
    shownSeconds = whole;
    countdown->SetText(whole < 0 ? "播放中" : fmt::format("{} 秒", whole));
}

}  // namespace Reelplot::Engine::Detail
