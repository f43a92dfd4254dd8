/*
 * Puts the shared overlay templates on a bare engine run and checks which texts are visible, how
 * large the parts come out and what a tap would hit. The fixture starts the services, opens a
 * window, builds one scaled canvas and registers the templates, in that order; the tests then
 * place managers or templates and step the run. Fades, counts and layout need those steps, so the
 * checks of visible texts stand after a run.Seconds or run.Frames.
 */
#include "app/templates/common_templates.h"
#include "engine/base/launch_options.h"
#include "engine/platform/device.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_screen.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/common_dialog.h"
#include "ui/common/toast.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_manager.h"
#include "ui/common/variable_change_notification.h"
#include "ui/common/variable_change_notification_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Reelplot::Testing {
namespace {

/// A stepped run on the game's own skin with a headless screen of 1280 x 720, and a scaled overlay canvas.
class CommonTemplatesTest : public ::testing::Test {
protected:
    CommonTemplatesTest() {
        StartEngineServices();
        window = std::make_unique<Window>();
        GameObject& canvasObject = GameObject::Create("Overlay");
        canvas = &canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        canvasObject.AddComponent<GraphicRaycaster>();
        AddBackdrop(canvasObject);
        RegisterCommonTemplates();
    }

    // Static because it is called from the initialiser of `run`, while the fixture is still being
    // built. Saved data goes under the test's own folder, so one test does not find another's.
    static LaunchOptions Options(const TempFolder& folder) {
        LaunchOptions options;
        options.assetsFolder = REELPLOT_ASSETS_FOLDER;
        options.dataFolder = folder / "data";
        return options;
    }

    /// A dusk-coloured picture over the whole screen, standing for the video the overlays sit on.
    static void AddBackdrop(GameObject& canvas) {
        PixelBuffer pixels(64, 36);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                // The cast comes before the division: in whole numbers x / 64 would be 0 for each
                // column. Red thus climbs from 0.25 at x = 0 to about 0.59 at x = 63.
                const float across = static_cast<float>(x) / pixels.width;
                const float down = static_cast<float>(y) / pixels.height;
                pixels.SetColor(x, y, {0.25f + 0.35f * across, 0.22f + 0.1f * down, 0.45f - 0.25f * down, 1});
            }
        GameObject& backdrop = GameObject::Create("Backdrop", &canvas);
        backdrop.Transform().Stretch();
        Image& image = backdrop.AddComponent<Image>();
        image.SetSprite(Sprite::FromPixels(pixels));
        // Kept out of hit tests, or a tap beside the overlays would find this picture.
        image.SetRaycastTarget(false);
    }

    /// Draws the screen and keeps the picture for a person to look at.
    void Picture(const std::string& name) {
        // A failed ASSERT leaves this helper alone: the test is marked as failed and no picture is
        // kept, but the caller carries on.
        ASSERT_TRUE(UiScreen::RenderScreen());
        KeepPicture(window->Screenshot(), name);
    }

    static bool Shows(const std::string& text) {
        const std::vector<std::string> texts = UiQuery::VisibleTexts();
        return std::ranges::find(texts, text) != texts.end();
    }

    // The order of these members matters. `run` takes its options from `folder`, and as members go
    // in reverse order, the window is closed before the run ends and the run ends before its
    // folder goes.
    TempFolder folder;
    EngineRun run{Options(folder)};
    std::unique_ptr<Window> window;
    Canvas* canvas = nullptr;
};

TEST_F(CommonTemplatesTest, AToastRisesNearTheBottom) {
    GameObject& object = GameObject::Create("ToastManager");
    // The object stays inactive until the prefab and the canvas are set, so that nothing that runs
    // on activation finds them null.
    object.SetActive(false);
    ToastManager& manager = object.AddComponent<ToastManager>();
    manager.toastPrefab = ToastTemplate();
    manager.targetCanvas = canvas;
    object.SetActive(true);
    ToastManager::Show("获得金币 ×100，已放入背包");
    run.Seconds(0.6f);
    EXPECT_TRUE(Shows("获得金币 ×100，已放入背包"));
    const RectTransform& toast = manager.ActiveToasts().front()->Transform();
    EXPECT_GT(toast.Rect().width, 400) << "sized to its text";
    Picture("common_toast");
}

TEST_F(CommonTemplatesTest, TheDialogKeepsItsDesignHeightForShortTextsAndGrowsForLongOnes) {
    GameObject& object = GameObject::Create("UIManager");
    object.SetActive(false);
    UIManager& manager = object.AddComponent<UIManager>();
    manager.overlayCanvas = canvas;
    manager.commonDialogPrefab = CommonDialogTemplate();
    manager.commonTipPrefab = CommonTipTemplate();
    object.SetActive(true);

    CommonDialog& shortDialog = *manager.ShowDialog();
    shortDialog.Show(nullptr, nullptr, "观看广告后解锁倍速播放", "解锁倍速");
    EXPECT_FLOAT_EQ(shortDialog.texts->Rect().height, CommonDialog::InitialTextsHeight);
    EXPECT_FLOAT_EQ(shortDialog.buttons->Rect().height, CommonDialog::InitialButtonsHeight);
    EXPECT_FLOAT_EQ(shortDialog.window->Rect().height, CommonDialog::InitialWindowHeight);
    shortDialog.Close();

    CommonDialog& dialog = *manager.ShowDialog();
    dialog.Show(nullptr, nullptr,
                "这段回忆需要观看一段广告才能重新播放。观看完成后，你可以从这段回忆的开头重新体验当时的每一个选择，"
                "已经获得的成就和物品不会受到影响。是否现在观看广告并开始回放？",
                "重温回忆", true);
    const float grown = dialog.texts->Rect().height - CommonDialog::InitialTextsHeight;
    // Rules out a text that did not grow at all, for which the next check would hold trivially.
    // That check ties the two heights together: texts 60 taller than their design height must make
    // the window exactly 60 taller.
    EXPECT_GT(grown, 40);
    EXPECT_FLOAT_EQ(dialog.window->Rect().height, CommonDialog::InitialWindowHeight + grown);
    EXPECT_TRUE(dialog.adBadge->ActiveSelf());
    run.Frames(2);
    EXPECT_TRUE(Shows("确定"));
    EXPECT_TRUE(Shows("重温回忆"));
    Picture("common_dialog_long");

    manager.ShowTip("已切换为 2 倍速");
    run.Frames(2);
    EXPECT_TRUE(Shows("已切换为 2 倍速"));
}

TEST_F(CommonTemplatesTest, AVariablePopupCountsUpAtTheTopRight) {
    VariableChangeNotificationManager& manager = *VariableChangeNotificationManager::Instance();
    const SpriteRef icon = BuiltInResources::LoadSprite("GameProduceFiles/GameResources/GameIcons/Default");
    ASSERT_TRUE(icon);
    manager.CreateNotification("好感度", 10, 250, icon);
    manager.CreateNotification("勇气", 40, 25, icon);
    run.Seconds(0.55f);
    const VariableChangeNotification* popup = FindObjectOfType<VariableChangeNotification>();
    ASSERT_NE(popup, nullptr);
    // Read in the middle of the count, so both bounds are strict: the number has left 10 and not
    // yet reached 250. The second popup's range, 40 to 25, lies inside them too, so either popup
    // may be the one found. std::stoi throws if the text does not begin with a number.
    const int shown = std::stoi(popup->valueText->GetText());
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 250);
    EXPECT_TRUE(Shows("好感度"));
    // A tap on the notice reaches what lies under it.
    const GameObject* hit = UiQuery::HitTest(UiQuery::VisibleArea(*popup->Object().FindChild("Panel")).Center());
    // The hit may be a child of the popup, so its whole chain of parents is compared. With nothing
    // under the point `hit` is null and the loop does not run.
    for (const GameObject* above = hit; above; above = above->Parent())
        EXPECT_NE(above, &popup->Object()) << hit->Name();
    Picture("common_variable_popup");
}

TEST_F(CommonTemplatesTest, TheOfflineOverlayCoversTheScreenWhileTheNetworkIsAway) {
    GameObject& label = GameObject::Create("Story", &canvas->Object());
    label.AddComponent<Text>().SetText("第一章 雨夜");
    Device::SetReachable(false);
    GameObject& overlay = Instantiate(NetworkStatusTemplate());
    run.Seconds(0.7f);
    EXPECT_TRUE(Shows("等待网络连接..."));
    EXPECT_TRUE(overlay.FindChild("StatusPanel")->ActiveSelf());
    Picture("common_offline_overlay");

    Device::SetReachable(true);
    run.Seconds(1.7f);
    // The overlay object outlives the outage and can still be asked; it is its panel that is
    // switched off.
    EXPECT_FALSE(overlay.FindChild("StatusPanel")->ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
