/*
 * Builds the daily sign-in window over a full-screen scrim and fills in the fields of a manager
 * that the caller already has. Each day is a tile with a model, a view and a controller that refer
 * to one another, and the manager lists the controllers in day order. The tiles share one sliced
 * frame sprite. Texts, buttons, default sprites and state colours follow, and the panel is hidden
 * as the last step.
 */
#include "app/templates/sign_in_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/back_key.h"
#include "app/widgets/widgets.h"
#include "economy/sign_in_day_controller.h"
#include "economy/sign_in_day_model.h"
#include "economy/sign_in_day_view.h"
#include "economy/sign_in_system_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr Vector2 WindowSize{1000, 880};
constexpr Vector2 DaySize{210, 236};
// Sets the grid's width; the height allows for two rows, so eight days fit.
constexpr int Columns = 4;
/// A day's tile, its icon's frame and its shade: lighter than the window, so that the days stand out from it.
constexpr std::string_view DayFramePath = "UI/Rewards/DayFrame";
constexpr std::string_view DefaultIconPath = "GameProduceFiles/GameResources/GameIcons/Default";

// Gives the day frame borders for sliced drawing, so that its corners keep their shape at
// different sizes. The borders go on a copy, which leaves the loaded sprite as it was. Returns
// null if the picture can't be loaded.
SpriteRef SlicedFrame() {
    SpriteRef sprite = BuiltInResources::LoadSprite(DayFramePath);
    if (!sprite)
        return nullptr;
    Sprite sliced = *sprite;
    sliced.borders = {32, 32, 32, 32};
    return std::make_shared<const Sprite>(sliced);
}

// Works without a frame too: the image is still added, just with no sprite, so the view's fields
// are set either way. Taps pass through by default; the hot zone turns them back on for itself.
Image& AddFrame(GameObject& object, const SpriteRef& frame) {
    Image& image = object.AddComponent<Image>();
    if (frame)
        image.SetSprite(*frame);
    image.SetType(Image::Type::Sliced);
    image.SetRaycastTarget(false);
    return image;
}

Text& DayText(GameObject& day, const std::string& name, float y, float size, bool bold = false) {
    GameObject& object = Child(name, day);
    // `y` runs down from the tile's top as a negative number. State, at -190 and 40 high, ends at
    // 230 of the tile's 236, so there is no room for a further line below it.
    Place(object, {0.5f, 1}, {0.5f, 1}, {0, y}, {DaySize.x - 16, 40});
    return AddText(object, size, Theme::textPrimary, TextAnchor::MiddleCenter, bold);
}

// `index` counts from 0 and the object's name from 1: index 0 makes Day1.
SignInDayController& BuildDay(GameObject& grid, int index, const SpriteRef& frame) {
    GameObject& day = Child("Day" + std::to_string(index + 1), grid);
    day.Transform().SetSizeDelta(DaySize);
    SignInDayModel& model = day.AddComponent<SignInDayModel>();
    SignInDayView& view = day.AddComponent<SignInDayView>();
    view.model = model;
    GameObject& background = Stretched("Background", day);
    view.bg = AddFrame(background, frame);
    view.titleDay = DayText(day, "Title", -12, Theme::bodySize, true);
    GameObject& iconFrame = Child("IconFrame", day);
    Place(iconFrame, {0.5f, 1}, {0.5f, 1}, {0, -58}, {92, 92});
    view.propFrame = AddFrame(iconFrame, frame);
    GameObject& icon = Child("Icon", iconFrame);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    view.propIcon = AddIcon(icon, DefaultIconPath);
    view.propNameAndCount = DayText(day, "Reward", -154, Theme::captionSize);
    // Over the whole day: the tap, and the shade of a day that cannot be claimed, rounded as the day is.
    GameObject& hotZone = Stretched("HotZone", day);
    Image& shade = AddFrame(hotZone, frame);
    shade.SetRaycastTarget(true);
    // Fully clear at first, yet still a raycast target, so the day can be tapped while no shade
    // shows.
    shade.SetColor({0, 0, 0, 0});
    view.hotZoneImage = shade;
    view.hotZoneButton = hotZone.AddComponent<Button>();
    // Made after the hot zone, so that it is drawn above the shade and stays readable when the day
    // is darkened.
    view.receivedState = DayText(day, "State", -190, Theme::captionSize, true);
    // Set here, as the panel starts hidden and the days come up only when it first opens.
    SignInDayController& controller = day.AddComponent<SignInDayController>();
    controller.model = model;
    controller.view = view;
    // The view and the controller refer to each other, so this link has to wait until the
    // controller exists.
    view.controller = controller;
    return controller;
}

void BuildDays(GameObject& window, SignInSystemManager& manager, int days) {
    GameObject& grid = Child("Days", window);
    // Four cells and the three gaps between them, 840 units plus the gaps. The layout is given no
    // column count, so this width is what breaks the days into rows.
    const float width = Columns * DaySize.x + (Columns - 1) * Theme::spacingSmall;
    // Two rows end at 124 + 472 = 596 units plus one gap below the window's top, and the
    // description starts at 616. A third row would run into the texts.
    Place(grid, {0.5f, 1}, {0.5f, 1}, {0, -124}, {width, 2 * DaySize.y + Theme::spacingSmall});
    GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
    layout.SetCellSize(DaySize);
    layout.SetSpacing({Theme::spacingSmall, Theme::spacingSmall});
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    // Loaded once and shared by the tiles; it may be null, which AddFrame allows.
    const SpriteRef frame = SlicedFrame();
    // Drops controllers from an earlier build, so that entry 0 is the first day of this one.
    manager.controllers.clear();
    for (int index = 0; index < days; ++index)
        manager.controllers.push_back(&BuildDay(grid, index, frame));
}

void BuildTexts(GameObject& window, SignInSystemManager& manager) {
    GameObject& description = Child("Description", window);
    Place(description, {0.5f, 0}, {0.5f, 0}, {0, 200}, {WindowSize.x - 2 * Theme::spacingLarge, 64});
    Text& line = AddText(description, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleCenter);
    // Lets markup inside the string colour parts of the sentence.
    line.SetRichText(true);
    manager.signInDescription = line;
    GameObject& reward = Child("RewardDescription", window);
    Place(reward, {0.5f, 0}, {0.5f, 0}, {0, 152}, {WindowSize.x - 2 * Theme::spacingLarge, 44});
    manager.propDescription = AddText(reward, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter);
}

void SetDefaultLook(SignInSystemManager& manager) {
    // A second copy of the same frame, separate from the one the tiles were built with, and null
    // if the picture is missing.
    manager.bgDayDefault = SlicedFrame();
    manager.propIconDefault = BuiltInResources::LoadSprite(DefaultIconPath);
    manager.signInDescriptionColor = Theme::textPrimary;
    manager.signInDesColorForPropAndDay = Theme::accent;
    manager.titleDayDefault = Theme::textPrimary;
    manager.propNameDefault = Theme::textSecondary;
    // White at low alpha, so the icon's frame appears as a faint, lighter patch on the tile.
    manager.propFrameDefault = {1, 1, 1, 0.18f};
    manager.colorHaved = Theme::textSecondary;
    manager.colorNoHave = Theme::textSecondary;
    // The one state colour that differs: the other two share the secondary text colour, so a
    // waiting day stands out.
    manager.colorWaitingHave = Theme::accent;
    manager.propDescriptionColor = Theme::textSecondary;
}

}  // namespace

void BuildSignInPanel(GameObject& overlay, SignInSystemManager& manager, int days) {
    GameObject& panel = Stretched("SignInPanel", overlay);
    panel.AddComponent<Image>().SetColor(Theme::scrim);
    // The scrim itself is the button, so its image gives the whole screen as the tap area.
    manager.closeZone = panel.AddComponent<Button>();
    GameObject& window = Child("Window", panel);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, WindowSize);
    AddPanel(window, Theme::window);
    // Shown once a document names a background picture.
    GameObject& background = Stretched("Background", window);
    // Made before the title, days and texts, so that a picture lies beneath them.
    Image& backdrop = background.AddComponent<Image>();
    backdrop.SetRaycastTarget(false);
    backdrop.SetEnabled(false);
    manager.bg = backdrop;
    GameObject& title = Child("Title", window);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacingLarge}, {WindowSize.x - 2 * Theme::spacingLarge, 60});
    AddText(title, Theme::titleSize, Theme::accent, TextAnchor::MiddleCenter, true).SetText("每日签到");
    BuildDays(window, manager, days);
    BuildTexts(window, manager);
    Button& close = Widgets::MakeButton(window, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {0, Theme::spacingLarge}, {Theme::buttonWidth, Theme::tapTarget});
    manager.closeButton = close;
    CloseOnBackKey(panel, close, "签到");
    manager.signInPanel = panel;
    SetDefaultLook(manager);
    // The manager keeps the panel in signInPanel, through which it can be shown again.
    panel.SetActive(false);
}

}  // namespace Reelplot
