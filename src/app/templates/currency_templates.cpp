/*
 * Builds the gold widgets straight into a given parent: the balance bar, the popup of a gain and
 * the recharge panel. Each is created inactive, filled in and activated last, so that its
 * component wakes with its fields set. The offer tile is the exception: it is handed to the
 * recharge panel as a template. A bar takes the recharge controller when it is built, so the panel
 * has to be built before a bar that is to open it.
 */
#include "app/templates/currency_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/back_key.h"
#include "app/widgets/fit_within.h"
#include "app/widgets/widgets.h"
#include "economy/currency_popup_view.h"
#include "economy/currency_recharge_panel_controller.h"
#include "economy/currency_view.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui/common/toast_keep_out.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr std::string_view CoinIcon = "UI/Economy/Coin";
// The bar is as high as a tap target, which lets the round "+" fill its height and still be a full
// target.
constexpr float BarHeight = Theme::tapTarget;
constexpr float BarWidth = 260;

/// A round "+" on the accent colour, a whole tap target.
Button& PlusButton(GameObject& parent) {
    // Lies flush with the bar's right end. A square with a radius of half its side is a circle,
    // and it follows the bar's own rounded end. No handler is added here; the bar receives the
    // button.
    GameObject& object = Child("AddButton", parent);
    Place(object, {1, 0.5f}, {1, 0.5f}, {0, 0}, {BarHeight, BarHeight});
    AddPanel(object, Theme::accent, BarHeight / 2, 0);
    Button& button = object.AddComponent<Button>();
    GameObject& glyph = Child("Plus", object);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    AddIcon(glyph, "UI/Economy/Plus").SetColor(Theme::textOnAccent);
    return button;
}

// Fills one offer tile. The button is on the tile itself, so the whole tile can be pressed and not
// just the price. From the top, the coin takes 22 to 110, the amount 118 to 166 and the price 184
// to 240 of the 260. Both texts are left empty for the view to be filled.
GameObject& BuildOfferTile(GameObject& row) {
    // Set on the rect directly, because the row's layout group does not size its children.
    row.Transform().SetSizeDelta({240, 260});
    AddPanel(row, {1, 1, 1, 0.06f}, Theme::buttonRadius);
    CurrencyRechargeItemView& view = row.AddComponent<CurrencyRechargeItemView>();
    view.clickButton = &row.AddComponent<Button>();
    GameObject& coin = Child("Coin", row);
    Place(coin, {0.5f, 1}, {0.5f, 1}, {0, -22}, {88, 88});
    AddIcon(coin, CoinIcon);
    GameObject& gold = Child("Gold", row);
    Place(gold, {0.5f, 1}, {0.5f, 1}, {0, -118}, {220, 48});
    view.goldText = &AddText(gold, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    GameObject& price = Child("Price", row);
    Place(price, {0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 56});
    AddPanel(price, Theme::accent, 28, 0);
    GameObject& priceLabel = Child("Label", price);
    priceLabel.Transform().Stretch();
    view.priceText = &AddText(priceLabel, Theme::bodySize, Theme::textOnAccent, TextAnchor::MiddleCenter, true);
    return row;
}

// Adds the ad line, 176 above the window's foot. It ends 276 up, which is 484 from the top of the
// 760 high window, clear of the offers that end at 406.
void BuildAdEntry(GameObject& window, CurrencyRechargePanelController& panel) {
    GameObject& entry = Child("AdEntry", window);
    Place(entry, {0.5f, 0}, {0.5f, 0}, {0, 176}, {560, 100});
    AddPanel(entry, {1, 1, 1, 0.08f}, 50, Theme::borderWidth);
    panel.adButton = &entry.AddComponent<Button>();
    GameObject& badge = Child("AdBadge", entry);
    Place(badge, {0, 0.5f}, {0, 0.5f}, {28, 0}, {84, 56});
    AddIcon(badge, "UI/Common/AdBadge");
    GameObject& label = Child("Label", entry);
    Place(label, {0, 0.5f}, {0, 0.5f}, {128, 0}, {260, 60});
    AddText(label, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft).SetText("看广告得金币");
    GameObject& coin = Child("Coin", entry);
    Place(coin, {1, 0.5f}, {1, 0.5f}, {-120, 0}, {56, 56});
    AddIcon(coin, CoinIcon);
    // The coin ends at 440 of the 560 and this box starts at 446. With the text aligned left, the
    // number stays next to the coin however many digits it has.
    GameObject& amount = Child("Amount", entry);
    Place(amount, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {90, 60});
    panel.adRewardAmountText = &AddText(amount, Theme::bodySize, Theme::accent, TextAnchor::MiddleLeft, true);
    // The whole entry, so that badge, label, coin and amount can be shown or hidden as one.
    panel.adContainer = &entry;
}

}  // namespace

CurrencyView& BuildCurrencyBar(GameObject& parent, const std::string& name, CurrencyRechargePanelController* recharge) {
    GameObject& object = Child(name, parent);
    object.SetActive(false);  // Filled in before it wakes.
    Place(object, {1, 1}, {1, 1}, {0, 0}, {BarWidth, BarHeight});
    AddPanel(object, Theme::panel, BarHeight / 2);
    CurrencyView& bar = object.AddComponent<CurrencyView>();
    GameObject& icon = Child("Coin", object);
    Place(icon, {0, 0.5f}, {0, 0.5f}, {10, 0}, {68, 68});
    bar.currencyIcon = &AddIcon(icon, CoinIcon);
    GameObject& amount = Child("Amount", object);
    RectTransform& amountRect = amount.Transform();
    amountRect.SetAnchors({0, 0}, {1, 1});
    amountRect.SetPivot({0.5f, 0.5f});
    // Together with the shift below, this insets the text by 80 on the left, past the coin that
    // ends at 78, and by BarHeight + 12 on the right, before the "+". For a height of 100 the
    // delta is -192 and the shift -16: the text runs from 80 to 148 of the 260 and the "+" starts
    // at 160.
    amountRect.SetSizeDelta({-(80 + BarHeight + 12), 0});
    amountRect.SetAnchoredPosition({(80 - BarHeight - 12) / 2, 0});
    bar.currencyText = &AddText(amount, Theme::bodySize + 4, Theme::textPrimary, TextAnchor::MiddleRight, true);
    // Something to show until a balance is set.
    bar.currencyText->SetText("0");
    bar.addButton = &PlusButton(object);
    bar.rechargePanelController = recharge;
    object.SetActive(true);
    return bar;
}

// The outer object spans the canvas and carries the component and the group; the pill inside is a
// separate root that can be scaled without touching them.
CurrencyPopupView& BuildCurrencyPopup(GameObject& canvas) {
    GameObject& object = Child("CurrencyPopup", canvas);
    object.SetActive(false);
    object.Transform().Stretch();
    CurrencyPopupView& popup = object.AddComponent<CurrencyPopupView>();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);  // A gain never stops a tap.
    popup.canvasGroup = &group;
    GameObject& root = Child("Root", object);
    // Just below the middle of the screen, under the two toasts that a gain mostly comes with (an ad watched, a reward
    // claimed), which stack down from above it and would otherwise cover the amount. Any lower, it would lie on the
    // choices and on the buttons at the foot of a window.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {360, 150});
    AddPanel(root, Theme::panel, 75);
    popup.popupRoot = &root.Transform();
    GameObject& coin = Child("Coin", root);
    // The pivot is the coin's centre, so scaling or moving it works from its middle. The coin
    // covers 34 to 138 of the pill.
    Place(coin, {0, 0.5f}, {0.5f, 0.5f}, {86, 0}, {104, 104});
    popup.currencyIcon = &AddIcon(coin, CoinIcon);
    popup.iconTransform = &coin.Transform();
    GameObject& amount = Child("Amount", root);
    Place(amount, {1, 0.5f}, {1, 0.5f}, {-36, 0}, {200, 100});
    popup.amountText = &AddText(amount, 72, Theme::accent, TextAnchor::MiddleCenter, true);
    object.SetActive(true);  // Registers itself, then hides until a gain.
    return popup;
}

// Uses two levels: the holder with the controller becomes active and stays so, while the panel
// root inside is what opens and closes. With the controller on the root, closing the panel would
// switch the controller off too.
CurrencyRechargePanelController& BuildRechargePanel(GameObject& canvas) {
    GameObject& holder = Child("CurrencyRecharge", canvas);
    holder.SetActive(false);
    holder.Transform().Stretch();
    CurrencyRechargePanelController& panel = holder.AddComponent<CurrencyRechargePanelController>();

    GameObject& root = Stretched("RechargePanel", holder);
    // Stays inactive when the holder is activated at the end, so the panel starts closed.
    root.SetActive(false);
    root.AddComponent<Image>().SetColor(Theme::scrim);  // Takes the taps meant for what lies under it.
    panel.rechargePanelRoot = &root;
    GameObject& window = Child("Window", root);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1180, 760});
    AddPanel(window, Theme::window);
    // Laid out for landscape: a portrait screen shows all of it, smaller.
    window.AddComponent<FitWithin>();
    // The toasts of an ad watched for gold come over it: they rest under or over the window, off the offers.
    window.AddComponent<ToastKeepOut>();

    GameObject& title = Child("Title", window);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -44}, {800, 64});
    AddText(title, Theme::headingSize + 4, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText("金币充值");

    GameObject& offers = Child("Offers", window);
    Place(offers, {0.5f, 1}, {0.5f, 1}, {0, -136}, {1100, 270});
    HorizontalLayoutGroup& layout = offers.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(Theme::spacing);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    // The tiles keep the 240 x 260 they give themselves. Four of them take 960 of the 1100, which
    // leaves 140 for their three gaps.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    panel.rechargeItemsContainer = &offers.Transform();
    // No tile is made here: the controller gets the container and the recipe. The function
    // captures nothing, so it can be run long after this call has returned.
    panel.rechargeItemTemplate = {"RechargeOffer", [](GameObject& row) { BuildOfferTile(row); }};

    BuildAdEntry(window, panel);

    Button& close = Widgets::MakeButton(window, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {Theme::buttonWidth, Theme::tapTarget + 8});
    // Hides the root and destroys nothing, so the panel can be opened again. The handle is tested
    // first, because a plain reference could outlive the object it names.
    close.onClick.Add(&root, [panelRoot = Handle<GameObject>(&root)] {
        if (panelRoot)
            panelRoot->SetActive(false);
    });
    // The shop opens it over itself.
    CloseOnBackKey(root, close, "金币充值", PopupBackKeyPriority);
    // Last, after the ad entry and the close button are in place, so the controller wakes with its
    // widgets given.
    holder.SetActive(true);
    return panel;
}

}  // namespace Reelplot
