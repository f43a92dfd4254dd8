#include "ad_network.h"
#include "engine/platform/engine_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/ads/ad_button_monitor.h"
#include "player/ads/overlay_image_ad_monitor.h"
#include "support/temp_folder.h"
#include "ui/common/transparent_click_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Reelplot::Testing {
namespace {

/// A run without the ad network at first, so that no ad can be shown until the test places it.
class AdAvailabilityMonitors : public ::testing::Test {
protected:
    AdAvailabilityMonitors() {
        run = std::make_unique<EngineRun>(
            LaunchOptions{.contentFolder = folder / "content", .dataFolder = folder / "data"});
        StartEngineServices();
    }

    Button& LabelledButton(const std::string& name) {
        GameObject& object = GameObject::Create(name);
        Button& button = object.AddComponent<Button>();
        GameObject::Create("Label", &object).AddComponent<Text>().SetText("走");
        return button;
    }

    static std::string Label(const Button& button) {
        return button.Object().GetComponentInChildren<Text>(true)->GetText();
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
};

// While no ad can be shown the button is off and says so; once one can, it is on with its own label. The choice's
// monitor also undoes a change made by someone else; the card's leaves it until the availability changes.
TEST_F(AdAvailabilityMonitors, AButtonFollowsTheAdsAvailability) {
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "choice");
        Button& button = LabelledButton(card ? "Card" : "Choice");
        std::vector<bool> told;
        AdButtonMonitor& monitor = card ? button.Object().AddComponent<CardAdButtonMonitor>()
                                        : button.Object().AddComponent<AdButtonMonitor>();
        monitor.OnAdStateChanged = [&told](bool available) { told.push_back(available); };
        if (auto* cardMonitor = dynamic_cast<CardAdButtonMonitor*>(&monitor))
            cardMonitor->SetTargetButton(&button);
        EXPECT_FALSE(button.Interactable());
        EXPECT_EQ(Label(button), std::string("走") + AdButtonMonitor::DefaultLoadingText);

        button.SetInteractable(true);
        run->Seconds(1.1f);
        EXPECT_EQ(button.Interactable(), card);
        button.SetInteractable(false);
        run->Seconds(1.1f);

        PlaceAdNetwork(*run);
        run->Seconds(1.1f);
        EXPECT_TRUE(button.Interactable());
        EXPECT_EQ(Label(button), "走");
        EXPECT_TRUE(monitor.GetCurrentAdState());
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(told.back());
        DestroyImmediate(&button.Object());
        DestroyImmediate(&FindObjectOfType<Example>(true)->Object());
        DestroyImmediate(&FindObjectOfType<AdManager>(true)->Object());
    }
}

TEST_F(AdAvailabilityMonitors, AnOverlayTakesTapsAndShowsFullyOnlyWhileAnAdCanBeShown) {
    GameObject& overlay = GameObject::Create("Overlay");
    Image& image = overlay.AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    TransparentClickHandler& click = overlay.AddComponent<TransparentClickHandler>();
    std::vector<bool> told;
    OverlayImageAdMonitor& monitor = overlay.AddComponent<OverlayImageAdMonitor>();
    monitor.OnAdStateChanged = [&told](bool available) { told.push_back(available); };
    EXPECT_FALSE(click.enableTransparencyCheck);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().b, 0.6f);

    // Without a click handler there is nothing to switch, and the picture is left as it is.
    GameObject& plain = GameObject::Create("Plain");
    Image& plainImage = plain.AddComponent<Image>();
    plainImage.SetColor({1, 1, 1, 0.7f});
    plain.AddComponent<OverlayImageAdMonitor>();

    PlaceAdNetwork(*run);
    run->Seconds(1.1f);
    EXPECT_TRUE(click.enableTransparencyCheck);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(plainImage.GetColor().a, 0.7f);
}

}  // namespace
}  // namespace Reelplot::Testing
