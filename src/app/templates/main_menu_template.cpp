/*
 * Builds the title menu and the second splash as object trees. The two template functions return
 * an ObjectTemplate whose lambda does the work when handed a root, so nothing is built at the time
 * of the call. The menu lambda runs the Build helpers in order: backdrop, button column, settings
 * and load panels, then the transition overlay. StyleMainMenuDocument is a separate step that
 * registers set-up callbacks by class name, and both halves meet through those names, such as
 * `transition-overlay`. Behaviour lives elsewhere: the menu is found by element names, while the
 * splash gets its component wired here.
 */
#include "app/templates/main_menu_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/looping_backdrop.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_element.h"
#include "menus/extra_startup_splash.h"
#include "menus/main_menu_controller.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

// Sets both a button's preferred height and, four times over, the height of the box in
// BuildMenuColumn.
constexpr float MenuButtonHeight = 96;
constexpr float MenuLeft = 180;
// Used twice by the slot style, as preferred height and as rect height, because the load column
// reads the latter.
constexpr float SlotHeight = 128;
constexpr float TransitionSeconds = 0.5f;
// Near-black with a slight blue cast; at alpha 0.5 half of the video's brightness comes through
// under the menu text.
constexpr Color Shade{0.02f, 0.02f, 0.04f, 0.5f};

// Adds a button whose size comes from its LayoutElement, since the parent column controls width
// and height; a parent without such a layout would ignore these sizes. A primary button gets the
// accent face without a border, the others the panel face with one.
Button& MenuButton(GameObject& parent, const std::string& name, const std::string& label, bool primary) {
    GameObject& object = Child(name, parent);
    LayoutElement& size = object.AddComponent<LayoutElement>();
    // Same width as the Buttons box in BuildMenuColumn; change the two together.
    size.SetPreferredWidth(Theme::buttonWidth + 60);
    size.SetPreferredHeight(MenuButtonHeight);
    Panel& face =
        AddPanel(object, primary ? Theme::accent : Theme::panel, Theme::buttonRadius, primary ? 0 : Theme::borderWidth);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    AddText(Stretched("Label", object), Theme::headingSize, primary ? Theme::textOnAccent : Theme::textPrimary,
            TextAnchor::MiddleCenter, true)
        .SetText(label);
    return button;
}

/// 返回 at a panel's top left.
void BackButton(GameObject& panel, const std::string& name) {
    // Offsets are measured from the top left with y upwards, hence the negative y. Inside the 200
    // width the icon spans 22 to 66 and the label 76 to 186, which leaves 14 at the right end.
    GameObject& object = Child(name, panel);
    Place(object, {0, 1}, {0, 1}, {Theme::spacing, -Theme::spacing}, {200, Theme::tapTarget});
    // A radius of half the height rounds the ends into a pill.
    Panel& face = AddPanel(object, {1, 1, 1, 0.1f}, Theme::tapTarget / 2, Theme::borderWidth);
    object.AddComponent<Button>().SetTargetGraphic(&face);
    GameObject& icon = Child("Icon", object);
    Place(icon, {0, 0.5f}, {0, 0.5f}, {22, 0}, {44, 44});
    AddIcon(icon, "UI/Menus/Back").SetColor(Theme::textPrimary);
    GameObject& label = Child("Label", object);
    Place(label, {0, 0.5f}, {0, 0.5f}, {76, 0}, {110, Theme::tapTarget});
    AddText(label, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText("返回");
}

/// A centred window over a scrim that takes every tap, hidden until its button opens it.
GameObject& Window(GameObject& root, const std::string& name, const std::string& title, Vector2 size) {
    // Two objects are made: the full-size panel that bears `name` and holds the scrim, and the
    // window inside it. The inner one is returned for callers to fill, while showing or hiding has
    // to be done on the outer one.
    GameObject& panel = Stretched(name, root);
    panel.AddComponent<Image>().SetColor(Theme::scrim);
    GameObject& window = Child("Window", panel);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    AddPanel(window, Theme::window);
    GameObject& heading = Child("Title", window);
    // Leaves 250 free on both sides of the centred title, because the back button takes 200 plus
    // its inset at the left. The title is 400 wide in the 900 window and 600 in the 1100 one.
    Place(heading, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacing}, {size.x - 500, Theme::tapTarget});
    AddText(heading, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText(title);
    // Switched off at the panel, so scrim and window vanish together; what callers add to the
    // window later is hidden with them.
    panel.SetActive(false);
    return window;
}

// `top` is the distance from the window's top edge down to the row's top edge, given as a positive
// number. The caption fills the left 200 of 680, and callers anchor their control to the right
// end: the 440 wide slider leaves a gap of 40.
GameObject& SettingRow(GameObject& window, const std::string& name, const std::string& label, float top) {
    GameObject& row = Child(name, window);
    Place(row, {0.5f, 1}, {0.5f, 1}, {0, -top}, {680, Theme::tapTarget});
    GameObject& caption = Child("Caption", row);
    Place(caption, {0, 0.5f}, {0, 0.5f}, {0, 0}, {200, Theme::tapTarget});
    AddText(caption, Theme::bodySize, Theme::textSecondary, TextAnchor::MiddleLeft).SetText(label);
    return row;
}

// The Slider sits on the wide area, not on the 12 high track, so that the area's image catches the
// pointer while the thin parts inside show the value.
void BuildVolumeSlider(GameObject& window) {
    GameObject& row = SettingRow(window, "VolumeRow", "音量", 170);
    GameObject& area = Child("volume-slider", row);
    Place(area, {1, 0.5f}, {1, 0.5f}, {0, 0}, {440, Theme::tapTarget});
    // A clear face that takes the taps and drags over the whole target.
    area.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    GameObject& track = Child("Track", area);
    Place(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 12});
    AddPanel(track, {1, 1, 1, 0.16f}, 6, 0);
    GameObject& fill = Stretched("Fill", track);
    AddPanel(fill, Theme::accent, 6, 0);
    GameObject& handleArea = Stretched("HandleArea", track);
    GameObject& handle = Child("Handle", handleArea);
    // Anchored at the left but with its pivot in the middle, so the handle's centre, not its edge,
    // rides along the track. At an end it reaches 22 beyond the 400 track, for which the 440 area
    // leaves 20.
    Place(handle, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
    AddPanel(handle, Theme::textPrimary, 22, 0);
    Slider& slider = area.AddComponent<Slider>();
    slider.SetFillRect(&fill.Transform());
    slider.SetHandleRect(&handle.Transform());
    // Starts at full volume without raising the change event, so building the panel does not look
    // like a change by the player.
    slider.SetValueWithoutNotify(1);
}

void BuildSubtitleToggle(GameObject& window) {
    GameObject& row = SettingRow(window, "SubtitleRow", "字幕", 290);
    GameObject& control = Child("subtitle-toggle", row);
    Place(control, {1, 0.5f}, {1, 0.5f}, {0, 0}, {150, Theme::tapTarget});
    // Nearly clear like the slider's face: it extends the target from the 120 by 60 track to the
    // full 150 wide control.
    control.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    GameObject& track = Child("Track", control);
    Place(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60});
    AddPanel(track, {1, 1, 1, 0.16f}, 30, Theme::borderWidth);
    GameObject& on = Child("On", track);
    on.Transform().Stretch();
    // This panel is the check graphic, so the accent fill over the grey track is what tells on
    // from off.
    Panel& check = AddPanel(on, Theme::accent, 30, 0);
    GameObject& knob = Child("Knob", on);
    // A 44 knob in a 60 high track has 8 above and below; the -8 gives the same margin at the
    // right end.
    Place(knob, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {44, 44});
    AddPanel(knob, Theme::textOnAccent, 22, 0);
    Toggle& toggle = control.AddComponent<Toggle>();
    toggle.SetCheckGraphic(&check);
    toggle.SetIsOnWithoutNotify(true);
}

// Rows are placed by hand at 170 and 290 below the window's top, 120 apart, and no layout group
// moves them. A further row needs its own offset and room above the note at the bottom of the 480
// high window.
void BuildSettingsPanel(GameObject& root) {
    GameObject& window = Window(root, "settings-panel", "设置", {900, 480});
    BackButton(window, "settings-back-button");
    BuildVolumeSlider(window);
    BuildSubtitleToggle(window);
    GameObject& note = Child("Note", window);
    Place(note, {0.5f, 0}, {0.5f, 0}, {0, Theme::spacingLarge}, {760, 44});
    AddText(note, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText("设置将在后续版本生效");
}

// Prepares an empty scrolling column and a message for when there are no saves; no slots are made
// here. The scroll view sits in `save-slots-container`, which fills the window below the back
// button.
void BuildLoadPanel(GameObject& root) {
    GameObject& window = Window(root, "load-panel", "读取存档", {1100, 760});
    BackButton(window, "load-back-button");
    GameObject& view = Child("save-slots-container", window);
    RectTransform& viewRect = view.Transform();
    viewRect.SetAnchors({0, 0}, {1, 1});
    viewRect.SetPivot({0.5f, 1});
    // The first two terms reach the back button's lower edge; the last adds a gap below it.
    const float top = Theme::spacing + Theme::tapTarget + Theme::spacing;
    viewRect.SetAnchoredPosition({0, -top});
    // With anchors stretched over the window, the size is relative to it, so the margins are
    // negative. The height becomes 760 - top - spacingLarge, and as the pivot is at the top, the
    // lower edge ends spacingLarge above the window's.
    viewRect.SetSizeDelta({-2 * Theme::spacingLarge, -(top + Theme::spacingLarge)});
    const ScrollView parts = AddScrollView(view, "Slots", false);
    parts.scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    GameObject& content = parts.content.Object();
    VerticalLayoutGroup& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(Theme::spacingSmall);
    column.SetChildControlWidth(true);
    // The column leaves heights alone, so a slot needs a height in its own rect; the slot style
    // sets it to SlotHeight.
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    // Lets the content grow with its slots, which gives the scroll view its range.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);

    // A child of the window, outside the scroll content, so the column does not lay it out or
    // scroll it. It is left active here.
    GameObject& none = Child("save-slots-empty", window);
    Place(none, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 2 * Theme::tapTarget});
    AddText(none, Theme::bodySize, Theme::textSecondary, TextAnchor::MiddleCenter)
        .SetText("还没有存档。点「开始游戏」开始新的故事。");
}

// The column hugs the root's left side at full height: anchors span 0 to 1 vertically and the
// height delta is 0. Title and subtitle hang from the top and the buttons stand on the bottom, so
// the gap between them absorbs changes in screen height.
void BuildMenuColumn(GameObject& root, const std::string& title) {
    GameObject& menu = Child("main-menu", root);
    RectTransform& rect = menu.Transform();
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({MenuLeft, 0});
    rect.SetSizeDelta({Theme::buttonWidth + 420, 0});

    GameObject& name = Child("Title", menu);
    Place(name, {0, 1}, {0, 1}, {0, -140}, {900, 120});
    AddText(name, 88, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText(title);
    GameObject& subtitle = Child("Subtitle", menu);
    // The title ends at 140 + 120 = 260 below the top, so 268 leaves a gap of 8.
    Place(subtitle, {0, 1}, {0, 1}, {4, -268}, {900, 48});
    AddText(subtitle, Theme::bodySize, Theme::textSecondary, TextAnchor::MiddleLeft).SetText("互动影像故事");

    GameObject& buttons = Child("Buttons", menu);
    // Exactly four buttons and three gaps fit: 4 * 96 = 384 plus 3 * spacing. A fifth button needs
    // this height raised.
    Place(buttons, {0, 0}, {0, 0}, {0, 120}, {Theme::buttonWidth + 60, 4 * MenuButtonHeight + 3 * Theme::spacing});
    VerticalLayoutGroup& column = buttons.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(Theme::spacing);
    column.SetChildControlWidth(true);
    // Makes the column apply the buttons' preferred height; with forced expansion off below, they
    // stay at 96.
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    MenuButton(buttons, "new-game-button", "开始游戏", true);
    MenuButton(buttons, "continue-button", "继续", false);
    MenuButton(buttons, "settings-button", "设置", false);
    MenuButton(buttons, "quit-button", "退出", false);
}

// The mask on the backdrop clips the video when it is larger than the screen. The shade is a
// sibling added afterwards, so it lies over the video and outside the mask.
void BuildBackdrop(GameObject& root, const std::string& clip) {
    GameObject& backdrop = Stretched("Backdrop", root);
    backdrop.AddComponent<RectMask2D>();
    GameObject& video = Stretched("Video", backdrop);
    // Decoration must not catch the pointer; the shade below is switched off in the same way.
    video.AddComponent<RawImage>().SetRaycastTarget(false);
    // The path is assigned after AddComponent returns, so anything the component does while being
    // added runs before the path is there.
    backdrop.AddComponent<LoopingBackdrop>().clipPath = clip;
    Image& shade = Stretched("Shade", root).AddComponent<Image>();
    shade.SetColor(Shade);
    shade.SetRaycastTarget(false);
}

}  // namespace

// The title is captured by copy, so the template can be kept and run after the caller's string is
// gone.
ObjectTemplate ExtraStartupSplashTemplate(std::string title) {
    return {"ExtraStartupSplash", [title](GameObject& root) {
                root.Transform().Stretch();
                // A group on the root covers the whole splash, so its opacity can be changed in
                // one place.
                root.AddComponent<CanvasGroup>();
                root.AddComponent<Image>().SetColor(Theme::background);
                GameObject& name = Child("Title", root);
                Place(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1200, 120});
                AddText(name, 88, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText(title);

                GameObject& bar = Child("Progress", root);
                Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {720, 12});
                AddPanel(bar, {1, 1, 1, 0.14f}, 6, 0);
                GameObject& fill = Stretched("Fill", bar);
                // The same object serves two owners: the slider resizes its rect, and the splash
                // component gets its image below.
                Image& fillImage = fill.AddComponent<Image>();
                fillImage.SetColor(Theme::accent);
                fillImage.SetRaycastTarget(false);
                Slider& slider = bar.AddComponent<Slider>();
                slider.SetFillRect(&fill.Transform());
                GameObject& caption = Child("Caption", root);
                Place(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {720, 44});
                AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter)
                    .SetText("正在准备故事…");

                GameObject& skip = Child("SkipButton", root);
                Place(skip, {1, 0}, {1, 0}, {-Theme::spacingLarge, Theme::spacingLarge}, {200, Theme::tapTarget});
                Panel& face = AddPanel(skip, Theme::panel, Theme::tapTarget / 2, Theme::borderWidth);
                Button& button = skip.AddComponent<Button>();
                button.SetTargetGraphic(&face);
                AddText(Stretched("Label", skip), Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleCenter, true)
                    .SetText("跳过");
                // Added once the button and the fill exist, then given both; its fields are still
                // unset while AddComponent runs.
                ExtraStartupSplash& splash = root.AddComponent<ExtraStartupSplash>();
                splash.skipButton = button;
                splash.fillImage = fillImage;
            }};
}

// Both strings are copied into the lambda. The build order is the stacking order: panels follow
// the column so that their scrims cover its buttons, and the overlay comes last to cover
// everything.
ObjectTemplate MainMenuDocumentTemplate(std::string title, std::string backdropClip) {
    return {"MainMenu", [title, backdropClip](GameObject& root) {
                root.Transform().Stretch();
                root.AddComponent<Image>().SetColor(Theme::background);
                BuildBackdrop(root, backdropClip);
                BuildMenuColumn(root, title);
                BuildSettingsPanel(root);
                BuildLoadPanel(root);
                GameObject& overlay = Stretched("transition-overlay", root);
                overlay.AddComponent<Image>().SetColor({0, 0, 0, 1});
                // The class name has to match the one given to AddStyle in StyleMainMenuDocument,
                // or the overlay gets no fade time.
                Engine::UiElement::Of(overlay).AddToClassList("transition-overlay");
                // The image is opaque black over the full root, so left active it would hide the
                // menu.
                overlay.SetActive(false);
            }};
}

// Registers callbacks that dress elements by class. The slot and column callbacks add components,
// so they are meant to run once per element; a second run would add them again.
void StyleMainMenuDocument(Engine::UiDocument& document) {
    document.AddStyle(std::string(MainMenuController::SlotClass), {[](GameObject& slot) {
                          AddPanel(slot, {1, 1, 1, 0.06f}, Theme::buttonRadius, Theme::borderWidth);
                          slot.AddComponent<LayoutElement>().SetPreferredHeight(SlotHeight);
                          // The preferred height serves a layout that controls heights; this rect
                          // height serves one that does not, like the load column.
                          slot.Transform().SetSizeDelta({0, SlotHeight});
                      }});
    document.AddStyle(std::string(MainMenuController::SlotColumnClass), {[](GameObject& column) {
                          VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
                          // Sides first, then 18 above and below. In a 128 high slot that leaves
                          // 92, and less the gap of 6, 86 for the name and the description.
                          layout.SetPadding({Theme::spacingLarge, Theme::spacingLarge, 18, 18});
                          layout.SetSpacing(6);
                          layout.SetChildControlWidth(true);
                          layout.SetChildControlHeight(true);
                          layout.SetChildForceExpandWidth(true);
                          layout.SetChildForceExpandHeight(true);
                      }});
    // Makes a callback for one text look. The values are captured by copy because the callback
    // outlives this call; an element without a Text is skipped.
    const auto label = [](float size, Color color, bool bold) {
        return [size, color, bold](GameObject& object) {
            if (Text* text = object.GetComponent<Text>()) {
                text->SetFontSize(size);
                text->SetColor(color);
                text->SetBold(bold);
                text->SetAlignment(TextAnchor::MiddleLeft);
                // Lets taps on the words reach the slot underneath.
                text->SetRaycastTarget(false);
            }
        };
    };
    document.AddStyle(std::string(MainMenuController::SlotNameClass),
                      {label(Theme::bodySize, Theme::textPrimary, true)});
    document.AddStyle(std::string(MainMenuController::SlotDescriptionClass),
                      {label(Theme::captionSize, Theme::textSecondary, false)});
    // No set-up callback, since the overlay's look is built with the menu; the style contributes
    // just the 0.5 second transition.
    document.AddStyle("transition-overlay", {nullptr, TransitionSeconds});
}

}  // namespace Reelplot
