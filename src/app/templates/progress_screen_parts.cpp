/*
 * Gives the progress screens one common frame. `AddFullScreen` puts the backdrop and the header on
 * an inner panel, so switching that panel off hides them while the outer object stays active.
 * `AddScrollBody` takes up the space under the header; it should be given the object that holds
 * the header, since both measure from their parent's edges with the same constants.
 */
#include "app/templates/progress_screen_parts.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"

namespace Reelplot::ProgressScreenParts {

using namespace TemplateParts;

namespace {

constexpr Engine::Color Backdrop{0.03f, 0.03f, 0.05f, 1};
constexpr float BackWidth = 200;

}  // namespace

void AddBackdrop(GameObject& screen) {
    screen.Transform().Stretch();
    screen.AddComponent<Image>().SetColor(Backdrop);
}

Button& AddHeader(GameObject& screen, const std::string& title) {
    Button& back = Widgets::MakeButton(screen, "BackButton", "返回", Widgets::ButtonStyle::Secondary);
    // Centres the button in the header's height, whatever the tap target's size. The title does
    // the same: (168 - 72) / 2 puts it 48 below the top, with 48 left under it.
    Place(back.Object(), {0, 1}, {0, 1}, {EdgeMargin, -(HeaderHeight - Theme::tapTarget) / 2},
          {BackWidth, Theme::tapTarget});
    GameObject& caption = Child("Title", screen);
    Place(caption, {0, 1}, {0, 1}, {EdgeMargin + BackWidth + Theme::spacing, -(HeaderHeight - 72) / 2}, {520, 72});
    AddText(caption, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText(title);
    return back;
}

FullScreen AddFullScreen(GameObject& parent, const std::string& name, const std::string& title) {
    GameObject& screen = Child(name, parent);
    screen.Transform().Stretch();
    GameObject& panel = Child("Panel", screen);
    AddBackdrop(panel);
    return {screen, panel, AddHeader(panel, title)};
}

RectTransform& AddScrollBody(GameObject& screen, const std::string& name) {
    GameObject& scroll = Child(name, screen);
    RectTransform& rect = scroll.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // Leaves 168 above, 40 below and 40 at each side. The height shrinks by 208 and the centre
    // moves down by 64, so a 1920 x 1080 parent gives a view of 1840 x 872.
    rect.SetSizeDelta({-2 * EdgeMargin, -(HeaderHeight + EdgeMargin)});
    rect.SetAnchoredPosition({0, -(HeaderHeight - EdgeMargin) / 2});
    RectTransform& content = AddScrollView(scroll, "Content", false).content;
    // Without the fitter the content's height would not follow its entries, and the scroll range
    // would be wrong.
    content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    return content;
}

}  // namespace Reelplot::ProgressScreenParts
