#include "app/templates/hack_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "player/hack/hack_ui_manager.h"
#include "player/hack/pointer_controller.h"
#include "player/hack/progress_bar_controller.h"
#include "player/hack/slide_rail_controller.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/count_down_controller.h"
#include "ui/common/custom_fill_range.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr Vector2 PanelSize{900, 800};
constexpr Vector2 DialSize{720, 360};
/// The success track lies inside the critical one, on the same hub, so that both bands show where they overlap.
constexpr float SuccessTrackScale = 0.7f;
constexpr Vector2 BarSize{640, 36};
constexpr Vector2 ButtonSize{360, 112};
constexpr Color DialFace{1, 1, 1, 0.06f};
constexpr Color SuccessBand{0.36f, 0.78f, 0.86f, 0.9f};
constexpr Color NeedleColor{1, 1, 1, 0.96f};
constexpr Color BarTrack{1, 1, 1, 0.12f};
constexpr std::string_view RingPath = "UI/Hack/HalfRing";
constexpr std::string_view DiscPath = "UI/Hack/HalfDisc";

Image& AddShape(GameObject& object, std::string_view path, const Color& color) {
    Image& image = object.AddComponent<Image>();
    if (const SpriteRef sprite = BuiltInResources::LoadSprite(path))
        image.SetSprite(*sprite);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

/// A half disc's rectangle with its hub at the bottom centre of the dial.
GameObject& OnHub(const std::string& name, GameObject& dial, Vector2 size) {
    GameObject& object = Child(name, dial);
    Place(object, {0.5f, 0}, {0.5f, 0}, {0, 0}, size);
    return object;
}

/// A band between two angles: the first image masks what the second shows below the smaller angle. Its picture is
/// square, the half ring in its lower half, so that the fill about its bottom edge turns by the dial's true angles.
void MakeBand(const std::string& name, GameObject& dial, float radius, const Color& color) {
    GameObject& band = OnHub(name, dial, {radius * 2, radius * 2});
    // The mask is a plain square: cut by its fill alone, it leaves no fringe of the ring's soft edge.
    GameObject& start = Stretched("FillStart", band);
    start.AddComponent<Image>().SetRaycastTarget(false);
    start.AddComponent<Mask>().SetShowMaskGraphic(false);
    GameObject& end = Stretched("FillEnd", start);
    AddShape(end, RingPath, color);
    band.AddComponent<CustomFillRange>();
}

void MakeCountdown(GameObject& panel) {
    GameObject& countdown = Child("CountDown", panel);
    Place(countdown, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacing}, {360, 56});
    AddText(countdown, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    countdown.AddComponent<CountDownController>();
}

void MakeDial(GameObject& panel) {
    GameObject& dial = Child("SlideRail", panel);
    Place(dial, {0.5f, 1}, {0.5f, 1}, {0, -96}, DialSize);
    AddShape(OnHub("Face", dial, DialSize), DiscPath, DialFace);
    MakeBand("CriticalHit", dial, DialSize.y, Theme::accent);
    MakeBand("Success", dial, DialSize.y * SuccessTrackScale, SuccessBand);
    GameObject& needle = OnHub("Pointer", dial, {10, DialSize.y * 0.96f});
    needle.AddComponent<Image>().SetColor(NeedleColor);
    needle.GetComponent<Image>()->SetRaycastTarget(false);
    needle.AddComponent<PointerController>();
    GameObject& hub = OnHub("Hub", dial, {44, 44});
    hub.Transform().SetPivot({0.5f, 0.5f});
    AddPanel(hub, Theme::textPrimary, 22, 0).SetRaycastTarget(false);
    dial.AddComponent<SlideRailController>();
}

void MakeBar(GameObject& panel) {
    GameObject& bar = Child("ProgressBar", panel);
    Place(bar, {0.5f, 0}, {0.5f, 0}, {0, ButtonSize.y + Theme::spacingLarge * 2}, {BarSize.x, 96});
    GameObject& title = Child("Title", bar);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, 0}, {BarSize.x, 44});
    AddText(title, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    GameObject& track = Child("Track", bar);
    Place(track, {0.5f, 0}, {0.5f, 0}, {0, 0}, BarSize);
    AddPanel(Stretched("Background", track), BarTrack, BarSize.y / 2, 0).SetRaycastTarget(false);
    GameObject& fill = Stretched("Fill", track);
    Image& filling = fill.AddComponent<Image>();
    filling.SetColor(Theme::accent);
    filling.SetRaycastTarget(false);
    bar.AddComponent<ProgressBarController>();
}

void MakeTapButton(GameObject& panel) {
    GameObject& hint = Child("Hint", panel);
    Place(hint, {0.5f, 0}, {0.5f, 0}, {0, ButtonSize.y + Theme::spacing + 8}, {BarSize.x, 40});
    AddText(hint, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter)
        .SetText("指针停在金色区域，破解更快");
    Button& button = Widgets::MakeButton(panel, "ClickButton", "破解", Widgets::ButtonStyle::Primary);
    Place(button.Object(), {0.5f, 0}, {0.5f, 0}, {0, Theme::spacing}, ButtonSize);
}

}  // namespace

HackUIManager& BuildHackScreen(GameObject& parent) {
    GameObject& root = Instantiate({"HackUI",
                                    [](GameObject& screen) {
                                        screen.Transform().Stretch();
                                        // The panel's resting place, which keeps clear of the in-play controls;
                                        // a game's own offset and zoom move the panel inside it.
                                        GameObject& area = Child("HackUIArea", screen);
                                        Place(area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, PanelSize);
                                        GameObject& panel = Child("HackUIContainer", area);
                                        Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, PanelSize);
                                        AddPanel(panel, Theme::panel).SetRaycastTarget(false);
                                        MakeCountdown(panel);
                                        MakeDial(panel);
                                        MakeBar(panel);
                                        MakeTapButton(panel);
                                        screen.AddComponent<HackUIManager>().HackUIContainer = &panel.Transform();
                                    }},
                                   &parent);
    return *root.GetComponent<HackUIManager>();
}

}  // namespace Reelplot
