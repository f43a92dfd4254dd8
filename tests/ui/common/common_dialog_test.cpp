/*
 * Exercises the shared dialog, tip and countdown on objects built in code instead of loaded
 * prefabs. The fixture wires a UI manager to small templates whose bars have fixed heights, so
 * that window sizes can be worked out by hand. Tests then ask the manager for dialogs or tips and
 * check texts, sizes, callbacks and visibility while game time is moved on. The countdown is
 * tested without a manager, on a bare text object.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "ui/common/common_dialog.h"
#include "ui/common/common_tip.h"
#include "ui/common/count_down_controller.h"
#include "ui/common/ui_manager.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

/// A group that stacks its children and takes their height.
RectTransform& Group(const std::string& name, GameObject& parent) {
    GameObject& group = GameObject::Create(name, &parent);
    VerticalLayoutGroup& layout = group.AddComponent<VerticalLayoutGroup>();
    layout.SetChildControlHeight(true);
    // Forced expansion would share out spare height among the bars and spoil the sums the tests
    // rely on.
    layout.SetChildForceExpandHeight(false);
    group.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    return group.Transform();
}

// The height comes from the layout element, so the expected sizes follow from the numbers set here
// and not from how long the texts are.
GameObject& Bar(const std::string& name, GameObject& parent, float height) {
    GameObject& bar = GameObject::Create(name, &parent);
    bar.AddComponent<LayoutElement>().SetPreferredHeight(height);
    return bar;
}

/// A dialog whose groups are 206 and 134 high with short texts; the message bar is as high as the test makes it.
ObjectTemplate DialogTemplate(float* messageHeight) {
    // The pointer is read each time a dialog is built, so a changed height affects later dialogs
    // and leaves existing ones alone. What it points to must outlive the template.
    return {"CommonDialog", [messageHeight](GameObject& root) {
                CommonDialog& dialog = root.AddComponent<CommonDialog>();
                GameObject& window = GameObject::Create("Window", &root);
                // Of the 812, the two groups take 206 + 134 = 340; the remaining 472 is room that
                // must stay constant when the window is resized.
                window.Transform().SetSizeDelta({800, 812});
                RectTransform& texts = Group("Texts", window);
                GameObject& title = Bar("TitleBar", texts.Object(), 100);
                GameObject& message = Bar("MessageBar", texts.Object(), *messageHeight);
                RectTransform& buttons = Group("Buttons", window);
                GameObject& confirm = Bar("Confirm", buttons.Object(), 134);
                dialog.window = &window.Transform();
                dialog.texts = &texts;
                dialog.buttons = &buttons;
                dialog.titleBar = &title;
                dialog.titleText = &title.AddComponent<Text>();
                dialog.messageBar = &message;
                dialog.messageText = &message.AddComponent<Text>();
                dialog.confirmButton = &confirm.AddComponent<Button>();
                // Placed directly under the root, outside the buttons group, so it adds nothing to
                // the height of 134.
                dialog.cancelButton = &GameObject::Create("Cancel", &root).AddComponent<Button>();
                dialog.adBadge = &GameObject::Create("AdBadge", &confirm);
            }};
}

class CommonDialogTest : public UiCommonRun {
protected:
    UIManager& Manager() {
        GameObject& canvas = GameObject::Create("Overlay");
        canvas.AddComponent<Canvas>();
        GameObject& object = GameObject::Create("UIManager");
        // Inactive until all three settings are in place; a manager that comes alive without them
        // logs an error for each, as the first test shows.
        object.SetActive(false);
        UIManager& manager = object.AddComponent<UIManager>();
        manager.overlayCanvas = canvas.GetComponent<Canvas>();
        manager.commonDialogPrefab = DialogTemplate(&messageHeight);
        // The template adds no CanvasGroup, though the tip test expects to find one on the tip
        // once it has been shown.
        manager.commonTipPrefab = {"Tip", [](GameObject& root) {
                                       CommonTip& tip = root.AddComponent<CommonTip>();
                                       tip.tipText = &root.AddComponent<Text>();
                                   }};
        object.SetActive(true);
        return manager;
    }

    float messageHeight = 106;
};

TEST_F(CommonDialogTest, WithoutSettingsTheManagerReportsEachAndMakesNoDialog) {
    // Added to an active object with nothing set, so the three reports are already there on the
    // next lines.
    UIManager& manager = GameObject::Create("UIManager").AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), &manager);
    EXPECT_EQ(Logged("UIManager的overlayCanvas未配置"), 1);
    EXPECT_EQ(Logged("UIManager的commonDialogPrefab未配置"), 1);
    EXPECT_EQ(Logged("UIManager的commonTipPrefab未配置"), 1);
    EXPECT_EQ(manager.ShowDialog(), nullptr);
    EXPECT_EQ(Logged("无法显示对话框：overlayCanvas未配置"), 1);
    // Nothing is asserted about the tip; the call only has to come back without a tip prefab or a
    // canvas.
    manager.ShowTip("x");

    // A second manager is reported but does not take over: the first remains the instance.
    GameObject::Create("Second").AddComponent<UIManager>();
    EXPECT_EQ(Logged("场景中存在多个UIManager实例，请确保只有一个UIManager"), 1);
    EXPECT_EQ(UIManager::Instance(), &manager);
}

TEST_F(CommonDialogTest, TheWindowGrowsByExactlyWhatTheTextsGrew) {
    UIManager& manager = Manager();
    CommonDialog* dialog = manager.ShowDialog();
    ASSERT_NE(dialog, nullptr);
    // With the heights the template was designed for, 100 + 106 + 134 = 340, the window keeps its
    // 812.
    dialog->Show(nullptr, nullptr, "短消息", "标题");
    EXPECT_FLOAT_EQ(dialog->GetTextsAndButtonsHeightSum(), 340);
    EXPECT_FLOAT_EQ(dialog->window->Rect().height, 812);
    EXPECT_FALSE(dialog->adBadge->ActiveSelf());

    // Leaving out the title hides its bar, and the window shrinks by that bar's height: 812 - 100
    // = 712.
    dialog->Show(nullptr, nullptr, "没有标题");
    EXPECT_FALSE(dialog->titleBar->ActiveSelf());
    EXPECT_TRUE(dialog->messageBar->ActiveSelf());
    EXPECT_FLOAT_EQ(dialog->window->Rect().height, 712) << "the hidden title bar takes no room";

    messageHeight = 200;
    // A new dialog is needed because the first was built with the old height. Its texts take 100 +
    // 200 = 300, which is 94 more than 206, so the window becomes 812 + 94 = 906 high at the same
    // width.
    CommonDialog* longer = manager.ShowDialog();
    longer->Show(nullptr, nullptr, "很长的消息", "标题", true);
    EXPECT_FLOAT_EQ(longer->texts->Rect().height, 300);
    EXPECT_FLOAT_EQ(longer->window->Rect().height, 906);
    EXPECT_FLOAT_EQ(longer->window->Rect().width, 800);
    EXPECT_EQ(longer->titleText->GetText(), "标题");
    EXPECT_TRUE(longer->adBadge->ActiveSelf());
    // Each request for a dialog builds another one; they are not shared as the tip is.
    EXPECT_NE(longer, dialog);
}

TEST_F(CommonDialogTest, ConfirmAndCancelRunTheLatestActionsThenHideTheDialog) {
    CommonDialog& dialog = *Manager().ShowDialog();
    std::vector<std::string> ran;
    dialog.Show([&ran] { ran.push_back("first"); }, nullptr, "a");
    // Showing again replaces both actions, so "first" must never run.
    dialog.Show([&ran] { ran.push_back("confirm"); }, [&ran] { ran.push_back("cancel"); }, "b");
    EXPECT_EQ(dialog.messageText->GetText(), "b");
    dialog.confirmButton->Press();
    EXPECT_EQ(ran, std::vector<std::string>{"confirm"});
    EXPECT_FALSE(dialog.Object().ActiveSelf());
    EXPECT_FALSE(dialog.Object().IsMarkedForDestruction()) << "hidden, not destroyed";

    // Works on the dialog hidden by the confirm press: showing it again is enough to use it once
    // more.
    dialog.Show(
        nullptr, [&ran] { ran.push_back("cancel"); }, "c");
    dialog.OnCancelClick();
    // Shown with no actions, the dialog drops the cancel action from the previous round, and
    // confirming runs nothing. The list therefore stays at two entries.
    dialog.Show();
    dialog.OnConfirmClick();
    EXPECT_EQ(ran, (std::vector<std::string>{"confirm", "cancel"}));
}

TEST_F(CommonDialogTest, ASecondTipTextKeepsTheFirstTipsTime) {
    UIManager& manager = Manager();
    manager.ShowTip("第一条");
    GameObject* tip = GameObject::Find("Tip");
    ASSERT_NE(tip, nullptr);
    CanvasGroup& group = *tip->GetComponent<CanvasGroup>();
    run->Seconds(0.5f);
    // Half a second in, the tip is still faint, with an alpha of roughly 0.3.
    EXPECT_NEAR(group.Alpha(), 0.3f, 0.05f);
    run->Seconds(0.5f);
    // The text changes 1 second after the first tip appeared. The tip is still there at 3.4
    // seconds and gone at 3.55; had the second text restarted the clock, it would have stayed
    // about a second longer.
    manager.ShowTip("第二条");
    EXPECT_EQ(tip->GetComponent<Text>()->GetText(), "第二条");
    run->Seconds(2.4f);
    EXPECT_TRUE(tip->ActiveSelf());
    run->Seconds(0.15f);
    EXPECT_FALSE(tip->ActiveSelf());

    manager.ShowTip("再来");
    EXPECT_EQ(GameObject::Find("Tip"), tip) << "the one tip is used again";
    manager.HideTip();
    EXPECT_FALSE(tip->ActiveSelf());
}

TEST_F(CommonDialogTest, TheCountdownShowsSecondsInItsColourAndSize) {
    // Spaces are trimmed and letters raised to capitals. Anything that is not a six-digit colour,
    // such as the three-digit short form, eight digits or an empty string, becomes white.
    EXPECT_EQ(CountDownController::NormalizeHexColor("  #ff8800 "), "#FF8800");
    EXPECT_EQ(CountDownController::NormalizeHexColor("#abc"), "#FFFFFF");
    EXPECT_EQ(CountDownController::NormalizeHexColor("11223344"), "#FFFFFF");
    EXPECT_EQ(CountDownController::NormalizeHexColor(""), "#FFFFFF");

    GameObject& object = GameObject::Create("Countdown");
    Text& text = object.AddComponent<Text>();
    CountDownController& countdown = object.AddComponent<CountDownController>();
    // The empty colour falls back to white, and 36 is the font size. The result is true because
    // the object has a Text to write to.
    EXPECT_TRUE(countdown.Open(3, "", 36));
    EXPECT_EQ(text.GetText(), "3.00 s");
    EXPECT_EQ(text.GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(text.FontSize(), 36);
    countdown.SetTime(12.5f);
    EXPECT_EQ(text.GetText(), "12.50 s");
    countdown.SetColor("#ff0000");
    EXPECT_EQ(text.GetColor(), (Color{1, 0, 0, 1}));
    // The right length but not hexadecimal: the text keeps its red and does not turn white.
    countdown.SetColor("#zzzzzz");
    EXPECT_EQ(text.GetColor(), (Color{1, 0, 0, 1}));
    // Called without an argument, the size goes to the default of 24, not back to the 36 it was
    // opened with.
    countdown.SetFontSize();
    EXPECT_FLOAT_EQ(text.FontSize(), 24);

    // Without a Text both calls return false and each logs the same message, hence 2.
    CountDownController& bare = GameObject::Create("Bare").AddComponent<CountDownController>();
    EXPECT_FALSE(bare.Open(1, "", 20));
    EXPECT_FALSE(bare.Close());
    EXPECT_EQ(Logged("[CountDownController] Bare 上无 Text 组件，且未在 Inspector 中指定。"), 2);
}

}  // namespace
}  // namespace Reelplot::Testing
