#pragma once

#include "ads/ad_manager.h"
#include "ads/example.h"
#include "economy/currency_run.h"
#include "engine/adsdk/ad_stand_in.h"
#include "engine/scene/game_object.h"
#include "foundation/port.h"
#include "shop/shop_manager.h"
#include "story/variable_ports.h"
#include "ui/common/red_dot_event_manager.h"

#include <string>
#include <string_view>

namespace Reelplot::Testing {

/// One stepped run of the shop for each test: the economy's run (a fresh data folder, the offline configuration,
/// the variable store with "coin" as the gold balance, toasts kept, log lines kept), the red dots, the real ad
/// manager over the ad network's stand-in, and the shop manager reading the "ShopData" that the test gave, with
/// "BPEXP" connected to it.
class ShopRun : public CurrencyRun {
public:
    /// A document of one category, "c", holding the given items.
    static std::string OneCategory(std::string_view itemsJson) {
        return std::string(R"({"categories": [{"id": "c", "name": "道具", "items": [)") + std::string(itemsJson) +
               "]}]}";
    }

protected:
    /// Writes the document and the variable definitions (a "Variables" document; none when empty), then starts a
    /// run over them.
    void StartShop(std::string_view shopDataJson, std::string_view variablesJson = {}) {
        WriteResource("GameProduceFiles/Configs/ShopData.json", shopDataJson);
        if (!variablesJson.empty())
            WriteResource("GameProduceFiles/Configs/Variables/Variables.json", variablesJson);
        Restart();
    }

    /// Ends the run and starts another on the same folders, as a player reopening the game: a new shop manager
    /// over the same store.
    void Restart() {
        Start();
        redDots = RedDotEventManager::Instance();
        GameObject& bridge = GameObject::Create("AdBridge");
        bridge.SetActive(false);
        bridge.AddComponent<Example>().testMode = true;  // Started as after the player's consent.
        bridge.SetActive(true);
        ads = AdManager::Instance();
        // The store reads its definitions and their stored values as a chapter's start would.
        variables->InitializeVariables(variables->LoadVariablesFromConfigManager());
        shop = ShopManager::Instance();
        Port<BattlePassOwner>::Connect(*shop);
        run->Seconds(2);  // The network is ready and the document is read.
    }

    /// From now on, ads end this way after a second on screen.
    void AdsEnd(Engine::AdOutcome outcome) { Engine::RunningAdStandIn()->SetOutcome(outcome, 1); }

    /// Long enough for any ad to load, show for a second and close, and for the next request to be let through.
    void Watch() { run->Seconds(6); }

    ShopItem& Item(const std::string& id) {
        ShopItem* item = shop->FindItemById(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }

    /// A shop-layer variable as text, "null" when it has no value.
    std::string ShopValue(const std::string& name) const { return variables->GetShopVariable(name).TextOrNull(); }

    RedDotEventManager* redDots = nullptr;
    AdManager* ads = nullptr;
    ShopManager* shop = nullptr;
};

}  // namespace Reelplot::Testing
