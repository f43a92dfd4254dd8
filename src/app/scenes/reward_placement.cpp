#include "app/scenes/reward_placement.h"

#include "app/templates/common_templates.h"
#include "app/templates/sign_in_templates.h"
#include "app/templates/template_parts.h"
#include "app/templates/vip_templates.h"
#include "app/theme.h"
#include "app/widgets/hub_entry_row.h"
#include "app/widgets/resource_strip.h"
#include "economy/daily_variable_claim_button.h"
#include "economy/shop_effect_port.h"
#include "economy/sign_in_manager_installer.h"
#include "economy/sign_in_system_manager.h"
#include "economy/vip_manager.h"
#include "economy/vip_progress_ui.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "foundation/port.h"
#include "progress/game_managers.h"
#include "progress/sign_in_manager_setup.h"
#include "shop/shop_manager.h"
#include "story/variable_ports.h"
#include "ui/common/common_dialog.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_manager.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

/// The days a calendar shows; the sign-in document names as many.
constexpr int SignInDays = 7;

/// Reaches the VIP level and the shop's effect operation through their managers, which come up at the first use.
class RewardServices : public Component, public VipLevelOwner, public ShopEffectApplier {
public:
    int GetVipLevel() override {
        VIP::VIPManager* vip = VIP::VIPManager::Instance();
        return vip ? vip->GetVipLevel() : 0;
    }
    void SetVipLevel(int level) override {
        if (VIP::VIPManager* vip = VIP::VIPManager::Instance())
            vip->SetVipLevel(level);
    }
    void ApplyShopEffect(const VariableEffect& effect) override {
        if (ShopManager* shop = ShopManager::Instance())
            shop->ApplyShopEffect(effect);
    }
};

/// A red dot at the top right of an entry's disc, shown while something waits there.
GameObject& AddBadge(Button& disc) {
    constexpr float DotSize = 22;
    GameObject& dot = Child("Badge", disc.Object());
    Place(dot, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {DotSize, DotSize});
    AddPanel(dot, Theme::danger, DotSize / 2, 0).SetRaycastTarget(false);
    dot.SetActive(false);
    return dot;
}

void PlaceVip(GameObject& hubScreen, GameObject& panelParent) {
    GameObject& strip = HubResourceStrip(hubScreen);
    GameObject& badge = BuildVipBadge(strip).Object();
    AddToResourceStrip(strip, badge, ResourceStripSlot::Vip, badge.Transform().SizeDelta().x);
    BuildVipPanel(panelParent);
}

void PlaceSignIn(GameObject& row, GameObject& overlay) {
    // On the core managers' object, as the scene holds it: they find it there and add no other.
    GameManagers* core = FindObjectOfType<GameManagers>(true);
    if (!core)
        return;
    SignInSystemManager* signIn = core->Object().GetComponent<SignInSystemManager>();
    if (!signIn)
        signIn = &core->Object().AddComponent<SignInSystemManager>();
    const HubEntryButton entry = AddHubEntryButton(row, "SignInButton", "UI/Rewards/Calendar", "签到");
    signIn->signInSystem = entry.button.Object().Parent();
    signIn->signInButton = entry.button;
    signIn->signInButtonImage = entry.icon;
    if (GameObject* label = entry.button.Object().FindChild("Label"))
        signIn->signInButtonText = label->GetComponent<Text>();
    signIn->SignInButtonTip = AddBadge(entry.button);
    BuildSignInPanel(overlay, *signIn, SignInDays);
    // The dialog that asks before an ad claim, over the panel.
    GameObject& dialog = Instantiate(CommonDialogTemplate(), &overlay);
    signIn->commonDialog = dialog.GetComponent<CommonDialog>();
    dialog.SetActive(false);
}

void PlaceDailyReward(GameObject& row) {
    const HubEntryButton entry = AddHubEntryButton(row, "DailyRewardButton", "UI/Rewards/Gift", "每日奖励");
    DailyVariableClaimButton& claim = entry.button.Object().AddComponent<DailyVariableClaimButton>();
    claim.button = entry.button;
    claim.badge = AddBadge(entry.button);
}

}  // namespace

void ConnectRewardServices() {
    GameObject& object = GameObject::Create("RewardServices");
    DontDestroyOnLoad(object);
    RewardServices& services = object.AddComponent<RewardServices>();
    Port<VipLevelOwner>::Connect(static_cast<VipLevelOwner*>(&services), services.Life());
    Port<ShopEffectApplier>::Connect(static_cast<ShopEffectApplier*>(&services), services.Life());
    SignInManagerInstaller& installer = object.AddComponent<SignInManagerInstaller>();
    Port<SignInManagerSetup>::Connect(installer);
}

void PlaceRewardScreens(GameObject& hubScreen) {
    // The overlay that the dialogs and toasts share, over every screen of the story.
    UIManager* dialogs = FindObjectOfType<UIManager>(true);
    Canvas* overlayCanvas = dialogs ? dialogs->overlayCanvas.Get() : nullptr;
    if (!overlayCanvas)
        return;
    GameObject& overlay = overlayCanvas->Object();
    GameObject& row = HubEntryRow(hubScreen);
    PlaceSignIn(row, overlay);
    PlaceDailyReward(row);
    // The VIP panel opens by itself at a level-up. It belongs to the chapter selection, so that an ad watched in
    // play does not open it over a running clip and its choices: it waits there for the player's return.
    PlaceVip(hubScreen, hubScreen);
    if (SignInSystemManager* signIn = FindObjectOfType<SignInSystemManager>(true); signIn && signIn->commonDialog)
        signIn->commonDialog->Object().SetAsLastSibling();
    // What a claim says stays readable over the panels.
    if (ToastManager* toasts = ToastManager::Instance(); toasts && toasts->container)
        toasts->container->Object().SetAsLastSibling();
}

}  // namespace Reelplot
