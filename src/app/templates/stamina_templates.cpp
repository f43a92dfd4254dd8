/*
 * Builds two stamina views in code: the claim popup, as a template that runs later on a root it is
 * given, and the resource strip's readout, made at once under a parent. In both, the view
 * component goes on first, then its children are made and stored in its fields. No amount is
 * written here; the texts that show one are handed to the views to fill. RegisterStaminaTemplates
 * has to run before the popup's path is looked up.
 */
#include "app/templates/stamina_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "economy/offline_stamina_claim_view.h"
#include "economy/stamina_display_view.h"
#include "economy/stamina_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"

#include <string>

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr Vector2 WindowSize{880, 520};
constexpr float ButtonWidth = 300;
constexpr Vector2 DisplaySize{250, 72};

// Stacks its rows at fixed distances from the window's top: the title covers 168 to 228 and the
// description 236 to 284, which leaves 236 of the window's 520 for the button. A taller row means
// moving those under it by hand.
void BuildOfferTexts(GameObject& window, OfflineStaminaClaimView& view) {
    GameObject& icon = Child("Icon", window);
    Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacingLarge}, {112, 112});
    AddIcon(icon, "UI/Economy/Stamina");
    GameObject& title = Child("Title", window);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -168}, {WindowSize.x - 2 * Theme::spacingLarge, 60});
    AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText("离线体力");
    GameObject& description = Child("Description", window);
    Place(description, {0.5f, 1}, {0.5f, 1}, {0, -236}, {WindowSize.x - 2 * Theme::spacingLarge, 48});
    view.descriptionText = AddText(description, Theme::bodySize, Theme::textSecondary, TextAnchor::MiddleCenter);
}

// The offer has one way out, its claim: the time away is already counted, so a popup closed unclaimed would lose it.
void BuildOfferButton(GameObject& window, OfflineStaminaClaimView& view) {
    Button& claim = Widgets::MakeButton(window, "ClaimButton", "领取", Widgets::ButtonStyle::Primary);
    Place(claim.Object(), {0.5f, 0}, {0.5f, 0}, {0, Theme::spacingLarge}, {ButtonWidth + 80, Theme::tapTarget + 12});
    view.claimButton = claim;
    // The amount has no text object of its own: it goes to the button's label, so what the view
    // writes there replaces 领取. The lookup needs the label that MakeButton has already made.
    view.staminaAmountText = claim.Object().GetComponentInChildren<Text>(true);
}

}  // namespace

ObjectTemplate OfflineStaminaClaimViewTemplate() {
    return {"OfflineStaminaClaimView", [](GameObject& root) {
                root.Transform().Stretch();
                OfflineStaminaClaimView& view = root.AddComponent<OfflineStaminaClaimView>();
                GameObject& dim = Stretched("Scrim", root);
                dim.AddComponent<Image>().SetColor(Theme::scrim);
                GameObject& window = Child("Window", dim);
                Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, WindowSize);
                AddPanel(window, Theme::window);
                // The scrim, not the root: the window is its child, so switching it off hides both
                // while the root and the view on it stay active.
                view.rootPanel = dim;
                BuildOfferTexts(window, view);
                BuildOfferButton(window, view);
            }};
}

void RegisterStaminaTemplates() {
    BuiltInResources::RegisterTemplate(std::string(StaminaManager::ClaimViewResourcePath),
                                       OfflineStaminaClaimViewTemplate());
}

// Sets a size but no anchors for the root, so its place is up to the parent or the caller.
StaminaDisplayView& BuildStaminaDisplay(GameObject& parent) {
    GameObject& root = Child("StaminaDisplay", parent);
    root.Transform().SetSizeDelta(DisplaySize);
    AddPanel(root, Theme::panel, DisplaySize.y / 2);
    StaminaDisplayView& display = root.AddComponent<StaminaDisplayView>();

    GameObject& icon = Child("Icon", root);
    Place(icon, {0, 0.5f}, {0, 0.5f}, {14, 0}, {48, 48});
    AddIcon(icon, "UI/Economy/Stamina");
    GameObject& text = Child("Value", root);
    // Across, the icon covers 14 to 62 and the value 70 to 230 of the 250. Up from the foot, the
    // track covers 12 to 22 and the value 26 to 66 of the 72, so the two stay 4 apart.
    Place(text, {0, 1}, {0, 1}, {70, -6}, {DisplaySize.x - 90, 40});
    display.staminaText = AddText(text, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft, true);

    GameObject& track = Child("Track", root);
    Place(track, {0, 0}, {0, 0}, {72, 12}, {DisplaySize.x - 100, 10});
    AddPanel(track, {1, 1, 1, 0.16f}, 5, 0);
    GameObject& fill = Child("Fill", track);
    fill.Transform().Stretch();
    Image& bar = fill.AddComponent<Image>();
    // The fill amount cuts the bar while its rectangle stays stretched over the track: at 0.5, the
    // left 75 of the 150 units show.
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(FillOrigin::Left);
    bar.SetRaycastTarget(false);
    display.fillImage = bar;

    GameObject& warning = Child("Warning", root);
    // Centred 10 in from the top right corner and 30 wide, so it sticks out 5 past both edges.
    Place(warning, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {30, 30});
    AddIcon(warning, "UI/Common/Notice");
    warning.SetActive(false);
    display.warningIcon = warning;
    return display;
}

}  // namespace Reelplot
