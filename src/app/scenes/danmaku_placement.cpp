#include "app/scenes/danmaku_placement.h"

#include "app/templates/danmaku_templates.h"
#include "app/templates/template_parts.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "online/danmaku_manager.h"
#include "player/video/skip_video_button.h"
#include "player/view/story_player_view.h"
#include "ui/common/back_button_handler.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

/// Comments keep below the variable bars and the coins at the top of the picture...
constexpr float DisplayTopInset = 200;
/// ...and above the choices: they take the picture's upper three fifths.
constexpr float DisplayBottom = 0.4f;
/// Canvas units per second: a comment crosses the 1920 units of the reference screen in about eight seconds.
constexpr float CrossingSpeed = 240;
constexpr float CommentFontSize = 36;
/// The right-edge column: the speed bar, then 商店, 检查点 and 变量, each a round button and a gap.
constexpr float ButtonSlot = Theme::tapTarget + Theme::spacing;
constexpr float ButtonTop = Theme::spacingLarge + 104 + Theme::spacing + 3 * ButtonSlot;
/// Over the story, under the shop and the other full screens.
constexpr int BackKeyPriority = 60;

/// The display's area and its container, just above the subtitles: the view takes its first text for them.
DanmakuManager& PlaceDisplay(StoryPlayerView& view) {
    GameObject& area = Child("DanmakuManager", view.Object());
    if (RectTransform* subtitles = view.subtitleContainer.Get())
        area.SetSiblingIndex(subtitles->Object().SiblingIndex() + 1);
    RectTransform& rect = area.Transform();
    rect.SetAnchors({0, DisplayBottom}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, -DisplayTopInset});
    rect.SetAnchoredPosition({0, -DisplayTopInset});
    area.AddComponent<Engine::CanvasGroup>();
    GameObject& container = Stretched("DanmakuContainer", area);

    DanmakuManager& display = area.AddComponent<DanmakuManager>();
    display.danmakuTemplate = DanmakuTemplate();
    display.danmakuContainer = &container.Transform();
    display.videoPlayer = view.videoPlayer;
    display.defaultSpeed = CrossingSpeed;
    display.fontSize = CommentFontSize;
    return display;
}

/// The open bar rises over what shares the bottom of the screen: the subtitles, the skip and rewarded-ad buttons and
/// the choices, which never move for it (the rewarded-ad button already rises over the choices).
void KeepBarClear(StoryPlayerView& view, const PlacedVideoControls& controls, GameObject& bar) {
    KeepClear& keepClear = bar.AddComponent<KeepClear>();
    keepClear.way = KeepClear::Way::Up;
    if (RectTransform* subtitles = view.subtitleContainer.Get())
        keepClear.controls.push_back(subtitles);
    if (SkipVideoButton* skip = controls.skipButton)
        keepClear.controls.push_back(&skip->Transform());
    if (GameObject* rewarded = view.Object().FindChild("AdRewardedButton"))
        keepClear.controls.push_back(&rewarded->Transform());
    if (RectTransform* choices = view.choicesContainer.Get())
        keepClear.rows = {choices};
}

void HandleBackKey(GameObject& bar) {
    BackButtonHandler& handler = bar.AddComponent<BackButtonHandler>();
    handler.listenerName = "弹幕";
    handler.priority = BackKeyPriority;
    handler.OnBackButtonPressed.Add(&bar, [closed = Handle<GameObject>(bar)] {
        if (closed)
            closed->SetActive(false);
    });
}

}  // namespace

void PlaceDanmaku(StoryPlayerView& view, const PlacedVideoControls& controls) {
    Engine::ConstructionScope scope;
    PlaceDisplay(view);
    const BuiltDanmakuControls built = BuildDanmakuControls(view.Object(), ButtonTop);
    if (controls.speedSelector)
        for (GameObject* button : {built.openButton, built.visibilitySwitch})
            button->AddComponent<KeepClear>().controls = {controls.speedSelector};
    KeepBarClear(view, controls, *built.inputBar);
    HandleBackKey(*built.inputBar);
    if (Engine::Button* open = built.openButton->GetComponent<Engine::Button>())
        open->onClick.Add(built.inputBar, [bar = Handle<GameObject>(built.inputBar)] {
            if (bar)
                bar->SetActive(!bar->ActiveSelf());
        });
}

}  // namespace Reelplot
