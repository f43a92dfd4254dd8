/*
 * Checks stamina from the offer for time away to the display on screen. The manager works out the
 * offer from the stored last-online time, shows it in a popup and adds it only when claimed. It
 * reads its stored values as it is created, so tests store them first and call PlaceManager
 * afterwards. The popup comes from a template, which is why tests look it up in the scene.
 */
#include "economy/offline_stamina_claim_view.h"
#include "economy/online_time_text.h"
#include "economy/stamina_display_view.h"
#include "economy/stamina_manager.h"
#include "economy_run.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/storage_manager.h"

#include <gmock/gmock.h>

#include <chrono>

namespace Reelplot::Testing {
namespace {

using namespace std::chrono_literals;

/// The claim popup: a panel with the offer, its description and the claim button.
ObjectTemplate ClaimPopup() {
    // The builder gets the root of the new popup and hangs all visible parts under one panel,
    // which the view holds as rootPanel.
    return {"OfflineStaminaClaimView", [](GameObject& root) {
                OfflineStaminaClaimView& view = root.AddComponent<OfflineStaminaClaimView>();
                GameObject& panel = GameObject::Create("Panel", &root);
                view.rootPanel = panel;
                view.staminaAmountText = GameObject::Create("Amount", &panel).AddComponent<Text>();
                view.descriptionText = GameObject::Create("Description", &panel).AddComponent<Text>();
                view.claimButton = GameObject::Create("Claim", &panel).AddComponent<Button>();
            }};
}

class StaminaTest : public EconomyRun {
protected:
    void SetUp() override {
        StartWithVariables("[]");
        GameObject::Create("Canvas").AddComponent<Canvas>();
    }

    StaminaManager& PlaceManager() {
        // The template is assigned inside the scope, so it is in place when the manager wakes. The
        // offer is made as the scope ends: callers can look for the popup straight after this
        // returns, without running a frame.
        ConstructionScope scope;
        StaminaManager& manager = GameObject::Create("StaminaManager").AddComponent<StaminaManager>();
        manager.offlineStaminaClaimViewTemplate = ClaimPopup();
        return manager;
    }

    // Call it before PlaceManager, which replaces the stored time with the present one.
    static void LastOnline(WallTime time) { StorageManager::SetString("LastOnlineTime", OnlineTimeText::Format(time)); }

    /// The stored last-online time is now, to the tick it is written in.
    static bool SavedJustNow() {
        const WallTime saved = OnlineTimeText::Parse(StorageManager::GetString("LastOnlineTime"));
        // The text is coarser than the clock, so a lag of less than a microsecond is accepted; a
        // stored time ahead of the clock is not.
        return Now() - saved >= 0s && Now() - saved < 1us;
    }

    static OfflineStaminaClaimView* Popup() { return FindObjectOfType<OfflineStaminaClaimView>(); }
};

TEST_F(StaminaTest, TheTimeAwayIsOfferedAtOneStaminaAMinuteForAtMostThreeDays) {
    struct Case {
        const char* name;
        std::optional<WallTime::duration> away;
        int offered;  // 0: no popup.
        const char* description;
    };
    // One stamina a minute makes 90 minutes worth 90. Ninety hours are cut to 72, and 72 * 60
    // gives 4320. Thirty seconds do not fill a minute, and a negative time away puts the last
    // visit in the future; neither makes an offer.
    const Case cases[] = {
        {"first start", std::nullopt, 0, ""},
        {"30 seconds", 30s, 0, ""},
        {"90 minutes", 90min, 90, "离线挂机 1.5 小时送 90 体力"},
        {"90 hours", 90h, 4320, "离线挂机 72.0 小时送 4320 体力"},
        {"clock set back", -2h, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager of the previous case saved its own time, so the key is removed to make the
        // first-start case and the others independent of order.
        StorageManager::DeleteKey("LastOnlineTime");
        if (c.away)
            LastOnline(Now() - *c.away);
        StaminaManager& manager = PlaceManager();
        OfflineStaminaClaimView* popup = Popup();
        EXPECT_EQ(popup != nullptr, c.offered > 0);
        if (popup) {
            EXPECT_EQ(popup->PendingStamina(), c.offered);
            EXPECT_EQ(popup->staminaAmountText->GetText(), "领取 " + std::to_string(c.offered) + " 体力");
            EXPECT_EQ(popup->descriptionText->GetText(), c.description);
            // A popup left over would be found by the look-up of the next case and hide a missing
            // or unwanted offer there.
            DestroyImmediate(&popup->Object());
        }
        EXPECT_TRUE(SavedJustNow()) << "saved at start";
        DestroyImmediate(&manager.Object());
    }
}

TEST_F(StaminaTest, ClaimingAddsTheOfferOnceUpToTheMaximumAndStoresIt) {
    StorageManager::SetInt("CurrentStamina", 30);
    LastOnline(Now() - 90h);
    StaminaManager& manager = PlaceManager();
    std::vector<int> announced;
    // Added after the manager has started, so the list holds only changes caused by the claim.
    manager.OnStaminaChanged.Add(nullptr, [&announced](int value) { announced.push_back(value); });
    EXPECT_EQ(manager.GetCurrentStamina(), 30) << "the offer waits for the claim";
    OfflineStaminaClaimView* popup = Popup();
    ASSERT_NE(popup, nullptr);
    run->Seconds(0.5f);

    // Taps while the popup shrinks away add nothing more.
    popup->claimButton->onClick.Raise();
    popup->claimButton->onClick.Raise();
    run->Frames(2);
    if (Popup())
        Popup()->claimButton->onClick.Raise();
    // 30 + 4320 is cut to the maximum of 100. A single announcement shows that the repeated taps
    // did not claim again.
    EXPECT_THAT(announced, ::testing::ElementsAre(100));
    EXPECT_EQ(StorageManager::GetInt("CurrentStamina"), 100);
    run->Seconds(0.5f);
    EXPECT_EQ(Popup(), nullptr) << "gone once it has shrunk";

    manager.AddStamina(-500);
    EXPECT_EQ(manager.GetCurrentStamina(), -400) << "nothing bounds it below";
}

TEST_F(StaminaTest, AnUnreadableTimeIsReportedAndReplacedWithoutAnOffer) {
    // This is no time at all, so parsing fails. The start must still go on and overwrite the text,
    // or the same error would return at each launch.
    StorageManager::SetString("LastOnlineTime", "昨天");
    PlaceManager();
    EXPECT_TRUE(Logged("【体力系统】处理离线恢复时出错："));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(SavedJustNow());
}

TEST_F(StaminaTest, TheBuiltInSettingsChangeTheRateTheCapAndTheKeys) {
    WriteResource("StaminaConfig.json", R"({"maxStamina": 50, "recoveryRate": 2, "recoveryInterval": 30,
        "maxOfflineRecoveryHours": 1, "staminaPrefsKey": "体力", "initialStamina": 7})");
    // The new run picks up the settings written above. The canvas from SetUp belonged to the old
    // run and has to be made again before the manager is placed.
    Restart();
    run->Seconds(0.5f);
    GameObject::Create("Canvas").AddComponent<Canvas>();
    LastOnline(Now() - 3h);
    StaminaManager& manager = PlaceManager();
    // Nothing is stored under the configured key yet, so the value comes from initialStamina.
    EXPECT_EQ(manager.GetCurrentStamina(), 7);
    ASSERT_NE(Popup(), nullptr);
    // 2 every 30 seconds is 4 a minute, and the three hours away count as one: 4 * 60 = 240.
    EXPECT_EQ(Popup()->PendingStamina(), 240) << "four a minute for the one hour counted";
    // 7 + 100 is cut to the configured maximum of 50 and stored under the configured key.
    manager.AddStamina(100);
    EXPECT_EQ(StorageManager::GetInt("体力"), 50);
}

TEST_F(StaminaTest, TheDisplayFollowsTheValue) {
    StorageManager::SetInt("CurrentStamina", 80);
    StaminaManager& manager = PlaceManager();
    StaminaDisplayView* display = nullptr;
    {
        // The text, fill and icon are wired before the scope ends, so the view wakes with all of
        // them set; the frame that follows brings the first value in.
        ConstructionScope scope;
        GameObject& object = GameObject::Create("StaminaDisplay");
        display = &object.AddComponent<StaminaDisplayView>();
        display->staminaText = GameObject::Create("Text", &object).AddComponent<Text>();
        display->fillImage = GameObject::Create("Fill", &object).AddComponent<Image>();
        display->warningIcon = GameObject::Create("Warning", &object);
    }
    run->Frames(1);
    EXPECT_EQ(display->staminaText->GetText(), "80/100");
    EXPECT_FALSE(display->warningIcon->ActiveSelf());
    // 80 - 70 leaves 10 of 100, a fill of 0.1. The warning was hidden at 80 and has to appear at
    // this low value.
    manager.ConsumeStamina(70);
    run->Seconds(1);
    EXPECT_EQ(display->staminaText->GetText(), "10/100");
    EXPECT_FLOAT_EQ(display->fillImage->FillAmount(), 0.1f);
    EXPECT_TRUE(display->warningIcon->ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
