/*
 * Tests two views without a story player: the notification popup, driven by checkpoint events and
 * direct calls, and the tip button with its dialog and guide. Each fixture assembles its view by
 * hand in Build, and the tests then call the view, press its buttons and let time pass. The waits
 * in the popup tests add up: they are chosen to fall just before or after a text change or a
 * fade-out, so altering one shifts the checks after it. The tip tests also restart the game to see
 * what storage keeps.
 */
#include "engine/render/pixel_buffer.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/storage_manager.h"
#include "player/view/notification_popup.h"
#include "player/view/tip_view.h"
#include "progress/checkpoint_manager.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// The notification panel as the game scene places it, with its three icons.
class NotificationPopupTest : public VariableFixture {
protected:
    NotificationPopupTest() {
        Build();
        run->Frames(1);  // it starts with its panel hidden
    }

    void Build() {
        ConstructionScope scope;
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = GameObject::Create("NotificationPopup", &canvas);
        popup = &object.AddComponent<NotificationPopup>();
        GameObject& panel = GameObject::Create("Panel", &object);
        // Carries the opacity that Alpha reads; without it GetComponent would have nothing to
        // return.
        panel.AddComponent<CanvasGroup>();
        popup->popupPanel = &panel;
        popup->iconImage = &GameObject::Create("Icon", &panel).AddComponent<Image>();
        popup->messageText = &GameObject::Create("Message", &panel).AddComponent<Text>();
        popup->loadingCircle = &GameObject::Create("Spinner", &panel).AddComponent<Image>();
        // The three sprites differ in size alone, 2, 3 and 4 pixels wide, so IconSize can tell
        // which one is showing.
        popup->loadingSprite = Picture(2);
        popup->checkmarkSprite = Picture(3);
        popup->memoryUnlockSprite = Picture(4);
    }

    static Sprite Picture(int size) { return Sprite::FromPixels(PixelBuffer(size, size)); }

    bool Up() const { return popup->popupPanel->ActiveSelf(); }
    const std::string& Message() const { return popup->messageText->GetText(); }
    bool Spinning() const { return popup->loadingCircle->Object().ActiveSelf(); }
    int IconSize() const { return static_cast<int>(popup->iconImage->GetSprite().Size().x); }
    float Alpha() const { return popup->popupPanel->GetComponent<CanvasGroup>()->Alpha(); }

    // As a member it exists before the constructor body calls Build, and it lasts until the test
    // is over.
    Window window;
    NotificationPopup* popup = nullptr;
};

TEST_F(NotificationPopupTest, ACheckpointNoticeSwitchesToItsFinalTextAndHidesItself) {
    EXPECT_FALSE(Up());
    // Goes through the event, so the popup's own subscription is tested as well; later tests call
    // the handler directly.
    CheckpointManager::Instance()->OnCheckpointLoaded.Raise("n1");
    EXPECT_TRUE(Up());
    EXPECT_EQ(Message(), "检查点加载中");
    EXPECT_TRUE(Spinning());
    EXPECT_EQ(IconSize(), 2);
    // The loading text gives way to the final one between 0.4 and 0.6 seconds; the next test sees
    // it still loading at 0.4.
    run->Seconds(0.6f);
    EXPECT_EQ(Message(), "检查点已加载");
    EXPECT_FALSE(Spinning());
    EXPECT_EQ(IconSize(), 3);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // 2.6 seconds in all, during the fade-out. The panel stays active until the fade is over,
    // which it is by 2.9 seconds.
    run->Seconds(2);
    EXPECT_TRUE(Up()) << "fading out";
    run->Seconds(0.3f);
    EXPECT_FALSE(Up());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(NotificationPopupTest, ANoticeArrivingDuringTheLastOnesFadeOutStaysForItsWholeTime) {
    // This notice has no loading phase: its final text is there from the start and no spinner
    // turns.
    popup->HandleMemoryUnlocked("ch1", "m1");
    EXPECT_EQ(Message(), "记忆点已解锁");
    EXPECT_FALSE(Spinning());
    EXPECT_EQ(IconSize(), 4);
    run->Seconds(2.15f);
    // The test has a point only if the old notice is already fading here, hence an assertion that
    // stops it otherwise.
    ASSERT_LT(Alpha(), 1) << "the memory notice is fading out";

    popup->HandleCheckpointLoaded("n1");
    // Long enough for the old fade-out to have ended, 2.55 seconds after the memory notice, while
    // the new notice is still in its loading phase.
    run->Seconds(0.4f);
    EXPECT_TRUE(Up()) << "the old fade-out does not switch the new notice off";
    EXPECT_EQ(Message(), "检查点加载中");
    run->Seconds(0.2f);
    EXPECT_EQ(Message(), "检查点已加载");
    // 2.6 seconds after the new notice arrived, and 2.9 after the next wait: the same times as for
    // a notice that nothing preceded.
    run->Seconds(2);
    EXPECT_TRUE(Up());
    run->Seconds(0.3f);
    EXPECT_FALSE(Up());
}

TEST_F(NotificationPopupTest, TheThinkingNoticeStaysUntilACheckpointNoticeReplacesIt) {
    // Blank text is replaced by the default message; other text is shown with its outer spaces
    // trimmed.
    popup->ShowThinkingNotification("  ");
    EXPECT_EQ(Message(), "NPC思考中...");
    EXPECT_TRUE(Spinning());
    // Far beyond the 2.9 seconds by which a checkpoint notice is gone, so no timer is running for
    // this one.
    run->Seconds(10);
    EXPECT_TRUE(Up());
    popup->ShowThinkingNotification(" 李雷在想 ");
    EXPECT_EQ(Message(), "李雷在想");

    // The new notice brings its own timing with it and does not inherit the endless stay of the
    // one it replaces.
    popup->HandleCheckpointLoaded("n1");
    EXPECT_EQ(Message(), "检查点加载中");
    run->Seconds(2.9f);
    EXPECT_FALSE(Up()) << "it hides itself after its time";

    popup->ShowThinkingNotification("");
    run->Seconds(1);
    popup->HideThinkingNotification();
    // Hiding may take a moment, so the panel is checked after 0.4 seconds rather than at once.
    run->Seconds(0.4f);
    EXPECT_FALSE(Up());
}

TEST_F(NotificationPopupTest, ItHoldsOneSubscriptionToEachEventHoweverOftenItIsEnabled) {
    // Bound by reference, so Count gives the live number at each check.
    auto& loaded = CheckpointManager::Instance()->OnCheckpointLoaded;
    EXPECT_EQ(loaded.Count(), 1);
    for (int i = 0; i < 3; ++i) {
        popup->SetEnabled(false);
        // Disabling must drop the subscription, or each round of the loop would add one more.
        EXPECT_EQ(loaded.Count(), 0);
        popup->SetEnabled(true);
    }
    // Lets a frame pass so that a subscription made then, and not within SetEnabled, would be
    // counted too.
    run->Frames(1);
    EXPECT_EQ(loaded.Count(), 1);
    EXPECT_EQ(CheckpointManager::Instance()->OnCheckpointCreated.Count(), 1);
}

// ---- Tips ----

/// The tip button with its badge, dialog and guide, as the game scene places them.
class TipViewTest : public VariableFixture {
protected:
    // Runs no frame, unlike the popup's fixture: a test can add its listeners before the view
    // starts.
    TipViewTest() { Build(); }

    void Build() {
        ConstructionScope scope;
        GameObject& root = GameObject::Create("TipView");
        tips = &root.AddComponent<TipView>();
        tips->tipButton = &GameObject::Create("TipButton", &root).AddComponent<Button>();
        tips->adBadge = &GameObject::Create("AdBadge", &tips->tipButton->Object());
        tips->tipDialog = &GameObject::Create("TipDialog", &root);
        tips->tipDialogText = &GameObject::Create("Text", tips->tipDialog.Get()).AddComponent<Text>();
        tips->tipDialogCloseButton = &GameObject::Create("Close", tips->tipDialog.Get()).AddComponent<Button>();
        tips->tutorialGuide = &GameObject::Create("Guide", &root);
        tips->tutorialCloseButton = &GameObject::Create("Close", tips->tutorialGuide.Get()).AddComponent<Button>();
    }

    bool Guide() const { return tips->tutorialGuide->ActiveSelf(); }

    TipView* tips = nullptr;
};

TEST_F(TipViewTest, TheGuideShowsWithTheButtonUntilItIsClosedOnceEvenAfterARestart) {
    run->Frames(1);
    EXPECT_FALSE(tips->tipButton->Object().ActiveSelf());
    EXPECT_FALSE(Guide());
    tips->ShowTipButton();
    EXPECT_TRUE(tips->tipButton->Object().ActiveSelf());
    EXPECT_TRUE(Guide());
    // Hides the guide along with the button, but does not count as closing it, so the next
    // ShowTipButton brings it back.
    tips->HideTipButton();
    EXPECT_FALSE(Guide()) << "nothing left to point at";
    tips->ShowTipButton();
    EXPECT_TRUE(Guide()) << "not closed yet";

    int closed = 0;
    tips->OnTutorialClosed.Add(nullptr, [&closed] { ++closed; });
    // Only this press marks the guide as seen: it raises the event and stores 1 under the key.
    tips->tutorialCloseButton->Press();
    EXPECT_FALSE(Guide());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(StorageManager::GetInt(TipView::TUTORIAL_SHOWN_KEY), 1);

    Restart();
    // Makes a new view and points tips at it. This one never had its guide closed, so it can know
    // of that only through storage.
    Build();
    run->Frames(1);
    tips->ShowTipButton();
    EXPECT_FALSE(Guide());
}

TEST_F(TipViewTest, TheButtonReportsTapsAndTheDialogAlwaysReportsItsClosing) {
    int taps = 0, closings = 0;
    tips->OnTipButtonClicked.Add(nullptr, [&taps] { ++taps; });
    // Added before the first frame, because the view closes its dialog as it starts and that
    // closing is counted.
    tips->OnTipDialogClosed.Add(nullptr, [&closings] { ++closings; });
    run->Frames(1);
    EXPECT_EQ(closings, 1) << "hidden as it starts";
    tips->ShowTipButton();
    // Switched on so that its going off with the dialog can be seen below.
    tips->ShowAdBadge(true);
    tips->tipButton->Press();
    EXPECT_EQ(taps, 1);

    tips->ShowTipDialog("去左边的门");
    EXPECT_TRUE(tips->tipDialog->ActiveSelf());
    EXPECT_EQ(tips->tipDialogText->GetText(), "去左边的门");
    tips->tipDialogCloseButton->Press();
    EXPECT_FALSE(tips->tipDialog->ActiveSelf());
    EXPECT_FALSE(tips->adBadge->ActiveSelf());
    tips->HideTipDialog();
    // One closing at the start, one from the close button and one from the call on a dialog
    // already hidden make 3.
    EXPECT_EQ(closings, 3) << "also when it was not shown";
}

}  // namespace
}  // namespace Reelplot::Testing
