/*
 * Drives the sidebar reward panel: it fills in the texts and icon, and passes button taps to the
 * manager given to Bind. Until Bind has run there is no manager, so the state texts stay as they
 * are and taps do nothing. Start needs no manager: it sets the game's name and looks for its icon,
 * first among the built-in resources and then through asynchronous loads.
 */
#include "economy/sidebar_reward.h"
#include "engine/base/launch_options.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "loading/load_manager.h"
#include "ui/common/built_in_resources.h"

#include <fmt/format.h>

namespace Reelplot {

// A configured name that is missing, empty or only white space falls back to the product name from
// the launch options.
std::string SidebarRewardPanel::GetGameName() {
    if (LoadManager* loads = LoadManager::Instance()) {
        const std::optional<std::string>& name = loads->Config().GameName;
        if (name && !IsEmptyOrWhiteSpace(*name))
            return *name;
    }
    return Launch().productName;
}

void SidebarRewardPanel::Awake() {
    WireButtons();
}

void SidebarRewardPanel::Bind(SidebarRewardManager& rewardManager) {
    manager = &rewardManager;
    WireButtons();
    RefreshState();
}

// Runs from both Awake and Bind, so each button's listeners are cleared first; otherwise one tap
// would call the handler twice. Clearing also drops listeners that other code put on these
// buttons.
void SidebarRewardPanel::WireButtons() {
    if (primaryButton) {
        primaryButton->onClick.RemoveAll();
        primaryButton->onClick.Add(this, &SidebarRewardPanel::OnPrimaryClicked);
    }
    if (closeButton) {
        closeButton->onClick.RemoveAll();
        closeButton->onClick.Add(this, &SidebarRewardPanel::OnCloseClicked);
    }
}

void SidebarRewardPanel::RefreshState() {
    if (!manager)
        return;
    if (titleText)
        titleText->SetText("侧边栏奖励");
    // An amount of 5 is shown as "x5".
    if (rewardText)
        rewardText->SetText(fmt::format("x{}", manager->GetRewardAmount()));
    if (buttonText)
        buttonText->SetText(manager->CanClaimNow() ? "领取奖励" : "进入侧边栏");
}

void SidebarRewardPanel::Start() {
    const std::string name = GetGameName();
    if (cTwoTitle)
        cTwoTitle->SetText(name);
    if (cTwoGamename)
        cTwoGamename->SetText(name);
    if (!cTwoIcon)
        return;
    const std::string path(GAMEICONPATH);
    if (SpriteRef sprite = BuiltInResources::LoadSprite(path)) {
        cTwoIcon->SetSprite(*sprite);
        return;
    }
    LoadManager* loads = LoadManager::Instance();
    if (!loads)
        return;
    // The answer may come after the panel is gone, so WhileAlive guards the callback, and the icon
    // is tested again before use.
    loads->LoadAsync<Sprite>(path, std::function<void(SpriteRef)>(WhileAlive(this, [this, path](SpriteRef sprite) {
                                 if (sprite) {
                                     if (cTwoIcon)
                                         cTwoIcon->SetSprite(*sprite);
                                     return;
                                 }
                                 // Looked up afresh, since the load manager may have changed while
                                 // the sprite load ran. The same path is now tried as a texture
                                 // and wrapped in a sprite.
                                 LoadManager* again = LoadManager::Instance();
                                 if (!again)
                                     return;
                                 again->LoadAsync<Texture>(
                                     path, std::function<void(TextureRef)>(WhileAlive(this, [this](TextureRef texture) {
                                         if (texture && *texture && cTwoIcon)
                                             cTwoIcon->SetSprite(Sprite::FromTexture(*texture));
                                     })));
                             })));
}

void SidebarRewardPanel::OnPrimaryClicked() {
    if (!manager)
        return;
    // Asked at the time of the tap, so the action follows the manager's present answer even if the
    // button's label is older.
    if (manager->CanClaimNow())
        manager->ClaimReward();
    else
        manager->RequestEnterSidebar();
}

void SidebarRewardPanel::OnCloseClicked() {
    if (manager)
        manager->ClosePanelSmooth();
}

}  // namespace Reelplot
