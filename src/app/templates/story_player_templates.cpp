#include "app/templates/story_player_templates.h"

#include "app/templates/dialog_popup_template.h"
#include "app/templates/story_player_card_templates.h"
#include "app/templates/story_player_variable_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "player/view/auto_width.h"
#include "player/view/story_player_view.h"
#include "ui/common/toast_keep_out.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

// The picture comes first: choices sit low over it, on dark panels that keep their text readable over any clip. They
// are as short and close as a finger allows, so that three of them rising over a dialogue box still stay under the top
// bars where the screen is short (20:9).
constexpr float ChoiceWidth = 1040;
constexpr float ChoiceHeight = Theme::tapTarget;
/// Room for two lines of a long choice inside its panel.
constexpr float ChoiceLabelInset = 2;
constexpr float ChoiceAreaBottom = 72;
constexpr Color ChoiceFill{0.05f, 0.05f, 0.08f, 0.82f};
constexpr Color ChoiceBorder{1, 0.8f, 0, 0.55f};
constexpr Color AdBadgeFill = Theme::accent;
// Subtitles sit in the band under the choices, so that a line and the choices over it never cover each other. The
// band spans the screen less a margin at each side, so that a long line wraps rather than running off a narrow one.
constexpr float SubtitleMargin = Theme::spacingLarge;
constexpr float SubtitleHeight = 56;
constexpr float SubtitleBottom = 12;

/// A label inset from every edge of its button, so that a long choice wraps inside the panel.
Text& AddChoiceLabel(GameObject& button) {
    GameObject& object = Stretched("Label", button);
    object.Transform().SetSizeDelta({-2 * Theme::spacingLarge, -2 * ChoiceLabelInset});
    return AddText(object, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleCenter);
}

/// The "广告" badge at the right end of an ad-gated choice, shown by the view.
void AddAdBadge(GameObject& button) {
    GameObject& badge = Child("ADIcon", button);
    Place(badge, {1, 0.5f}, {1, 0.5f}, {-Theme::spacing, 0}, {96, 44});
    AddPanel(badge, AdBadgeFill, 22, 0);
    badge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    GameObject& label = Stretched("Label", badge);
    Text& text = label.AddComponent<Text>();
    text.SetText("广告");
    text.SetFontSize(Theme::captionSize);
    text.SetColor(Theme::textOnAccent);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    badge.SetActive(false);
}

ObjectTemplate ChoiceButtonTemplate() {
    return {
        "ChoiceButton", [](GameObject& root) {
            root.Transform().SetSizeDelta({ChoiceWidth, ChoiceHeight});
            root.AddComponent<Panel>().SetStyle({Theme::buttonRadius, ChoiceFill, Theme::borderWidth, ChoiceBorder});
            Button& button = root.AddComponent<Button>();
            button.SetTransition(Selectable::Transition::ColorTint);
            AddChoiceLabel(root);
            AddAdBadge(root);
        }};
}

RawImage& MakeVideoSurface(GameObject& root, StoryPlayerView& view) {
    GameObject& container = Stretched("VideoContainer", root);
    view.videoContainer = &container.AddComponent<CanvasGroup>();
    GameObject& display = Child("VideoDisplay", container);
    display.Transform().SetSizeDelta({1920, 1080});
    RawImage& picture = display.AddComponent<RawImage>();
    picture.SetRaycastTarget(false);
    view.videoDisplay = &picture;
    return picture;
}

void MakeStillImage(GameObject& root, StoryPlayerView& view) {
    GameObject& object = Stretched("ImageDisplay", root);
    Image& image = object.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    view.imageDisplay = &image;
    object.SetActive(false);
}

void MakeLastFrameOverlay(GameObject& root, StoryPlayerView& view) {
    GameObject& group = Stretched("LastFrameOverlay", root);
    CanvasGroup& canvasGroup = group.AddComponent<CanvasGroup>();
    canvasGroup.SetBlocksRaycasts(false);
    canvasGroup.SetInteractable(false);
    view.lastFrameOverlayGroup = &canvasGroup;
    GameObject& display = Stretched("LastFrameOverlayDisplay", group);
    RawImage& picture = display.AddComponent<RawImage>();
    picture.SetRaycastTarget(false);
    view.lastFrameOverlayDisplay = &picture;
    display.SetActive(false);
    group.SetActive(false);
}

/// Comes before every other text of the screen: the subtitles take the first text under the view as theirs.
void MakeSubtitleArea(GameObject& root, StoryPlayerView& view) {
    GameObject& area = Child("SubtitleContainer", root);
    RectTransform& band = area.Transform();
    band.SetAnchors({0, 0}, {1, 0});
    band.SetPivot({0.5f, 0});
    band.SetAnchoredPosition({0, SubtitleBottom});
    band.SetSizeDelta({-2 * SubtitleMargin, SubtitleHeight});
    view.subtitleContainer = &band;
    GameObject& line = Stretched("SubtitleText", area);
    // A second line grows upwards.
    AddText(line, Theme::bodySize, Theme::textPrimary, TextAnchor::LowerCenter, true);
}

// ---- Image-overlay choices ----

constexpr float ClipAspect = 16.0f / 9.0f;

/// The simulated mask stands for the clip's picture behind the overlays: a 16:9 area as wide as the screen, which
/// the view finds by its name and sizes when it is enabled. It draws nothing and takes no tap.
void MakeOverlayMask(GameObject& root) {
    GameObject& mask = Child("OverlayImageSimulatedMask", root);
    Image& picture = mask.AddComponent<Image>();
    picture.SetColor({0, 0, 0, 0});
    picture.SetRaycastTarget(false);
    mask.AddComponent<AutoWidth>().aspectRatio = ClipAspect;
}

/// Overlays are placed in fractions of the clip's picture: their container fills the clip's area, fitted in the
/// screen as the picture is, so that an overlay stays on what it marks at any screen shape. The area stays active
/// while the container comes and goes, so that the container has its size when an overlay is made.
void MakeOverlayLayer(GameObject& root, StoryPlayerView& view) {
    MakeOverlayMask(root);
    GameObject& area = Stretched("OverlayImageArea", root);
    AspectRatioFitter& fitter = area.AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::Mode::FitInParent);
    fitter.SetAspectRatio(ClipAspect);
    view.overlayImageContainer = &Stretched("OverlayImageContainer", area).Transform();
}

void MakeChoiceLayers(GameObject& root, StoryPlayerView& view) {
    MakeOverlayLayer(root, view);

    // The container is emptied whole when choices are cleared: it holds the buttons and nothing else.
    GameObject& choices = Child("ChoicesContainer", root);
    RectTransform& rect = Place(choices, {0.5f, 0}, {0.5f, 0}, {0, ChoiceAreaBottom}, {ChoiceWidth, 0});
    // As tall as the choices it holds, up from its bottom edge: what moves clear of them, or they of it, meets the
    // buttons themselves, not an empty band over them.
    choices.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    // A toast that comes while they are offered (an AI choice's failure) leaves them readable.
    choices.AddComponent<ToastKeepOut>();
    VerticalLayoutGroup& layout = choices.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(Theme::spacingSmall);
    layout.SetChildAlignment(TextAnchor::LowerCenter);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    view.choicesContainer = &rect;
    view.choiceButtonPrefab = ChoiceButtonTemplate();
    choices.SetActive(false);
}

}  // namespace

StoryPlayerView& BuildStoryPlayerView(GameObject& parent) {
    GameObject& root = Stretched("StoryPlayerView", parent);
    // The view reads its references when it wakes: they are all set before it is activated.
    root.SetActive(false);
    Image& backdrop = Stretched("Backdrop", root).AddComponent<Image>();
    backdrop.SetColor(Color::Black());
    backdrop.SetRaycastTarget(false);

    StoryPlayerView& view = root.AddComponent<StoryPlayerView>();
    view.videoPlayer = &root.AddComponent<VideoPlayer>();
    MakeVideoSurface(root, view);
    MakeStillImage(root, view);
    MakeLastFrameOverlay(root, view);
    MakeSubtitleArea(root, view);
    BuildVariableDisplays(root, view);
    // ---- Dialogue box ----
    // Over the pictures, under the choices; the same size as the pictures' own parents.
    BuildDialogueLayer(root, view);
    MakeChoiceLayers(root, view);
    // ---- Cards ----
    BuildCardArea(root, view);
    root.SetActive(true);
    return view;
}

}  // namespace Reelplot
