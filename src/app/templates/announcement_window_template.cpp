/*
 * Builds a full-screen scrim with a fixed-size window centred on it, holding an icon, a title, a
 * body text and a close button. The lambda adds the announcement component to the root first,
 * builds the panel below it, then hands the component its panel, texts and button and hides the
 * panel. No title, body or click handler is set here; the component receives the references to
 * work with.
 */
#include "app/templates/announcement_window_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "menus/announcement_window.h"
#include "ui/common/toast_keep_out.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr Vector2 WindowSize{1040, 680};

}  // namespace

ObjectTemplate AnnouncementWindowTemplate() {
    return {
        "Announcement", [](GameObject& root) {
            root.Transform().Stretch();
            AnnouncementWindow& announcement = root.AddComponent<AnnouncementWindow>();

            GameObject& panel = Stretched("AnnouncementPanel", root);
            panel.AddComponent<Image>().SetColor(Theme::scrim);
            GameObject& window = Child("Window", panel);
            Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, WindowSize);
            AddPanel(window, Theme::window);
            // The day's gift comes with it at start: popups and toasts rest off the window.
            window.AddComponent<ToastKeepOut>();

            GameObject& badge = Child("Icon", window);
            Place(badge, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacing}, {64, 64});
            AddIcon(badge, "UI/Common/Notice").SetColor(Theme::accent);
            GameObject& title = Child("Title", window);
            Place(title, {0.5f, 1}, {0.5f, 1}, {0, -96}, {WindowSize.x - 2 * Theme::spacingLarge, 64});
            Text& titleText = AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);
            GameObject& content = Child("Content", window);
            RectTransform& contentRect = content.Transform();
            // The body is inset from the window's edges. Its top is 180 down, 20 under the title,
            // which ends at 96 + 64 = 160. Its height is 680 - 276 - 2 * spacingLarge, so it stops
            // 96 + 2 * spacingLarge above the bottom, one spacingLarge clear of the 96-high close
            // button. Move the title or resize the button and these figures must follow.
            contentRect.SetAnchors({0, 0}, {1, 1});
            contentRect.SetPivot({0.5f, 1});
            contentRect.SetAnchoredPosition({0, -180});
            contentRect.SetSizeDelta({-2 * Theme::spacingLarge - 20, -(180 + 96 + 2 * Theme::spacingLarge)});
            Text& contentText = AddText(content, Theme::bodySize, Theme::textSecondary, TextAnchor::UpperLeft);
            contentText.SetLineSpacing(1.2f);

            GameObject& close = Child("CloseButton", window);
            Place(close, {0.5f, 0}, {0.5f, 0}, {0, Theme::spacingLarge}, {300, 96});
            Panel& face = AddPanel(close, Theme::accent, Theme::buttonRadius, 0);
            Button& button = close.AddComponent<Button>();
            button.SetTargetGraphic(&face);
            AddText(Stretched("Label", close), Theme::headingSize, Theme::textOnAccent, TextAnchor::MiddleCenter, true)
                .SetText("知道了");

            announcement.windowPanel = panel;
            announcement.titleText = titleText;
            announcement.contentText = contentText;
            announcement.closeButton = button;
            // Hidden last, once the references are set. A component placed on the panel would be
            // deactivated along with it.
            panel.SetActive(false);
        }};
}

}  // namespace Reelplot
