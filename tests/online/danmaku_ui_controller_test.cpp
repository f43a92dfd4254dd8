#include "danmaku_display_run.h"
#include "engine/json/json.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "online/danmaku_ui_controller.h"
#include "online/danmaku_ui_events.h"
#include "support/stand_in_danmaku_service.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The input panel with every widget, beside the display, the client and the stand-in service.
class DanmakuPanelTest : public DanmakuDisplayRun {
protected:
    void StartPanel() {
        Start(service.BaseUrl());
        // The panel is given its widgets below but no danmakuDisplayArea, although the switch test
        // reads that field. The group has to be on the display before the panel starts.
        display->Object().AddComponent<CanvasGroup>();
        {
            ConstructionScope scope;
            GameObject& root = GameObject::Create("Panel", &container->Object().Parent()->Root());
            panelObject = &root;
            panel = &root.AddComponent<DanmakuUIController>();
            GameObject& field = GameObject::Create("Input", &root);
            input = &field.AddComponent<InputField>();
            GameObject& typed = GameObject::Create("Text", &field);
            input->SetTextComponent(&typed.AddComponent<Text>());
            send = &GameObject::Create("Send", &root).AddComponent<Button>();
            kinds = &GameObject::Create("Kind", &root).AddComponent<Dropdown>();
            colours = &GameObject::Create("Colour", &root).AddComponent<Dropdown>();
            toggle = &GameObject::Create("Switch", &root).AddComponent<Toggle>();
            onIcon = &GameObject::Create("On", &root).AddComponent<Image>();
            offIcon = &GameObject::Create("Off", &root).AddComponent<Image>();
            label = &GameObject::Create("Label", &root).AddComponent<Text>();
            // The fields are filled before the first frames run, so the panel has its widgets when
            // it starts to fill the dropdowns and listen to the controls.
            panel->standardInputField = input;
            panel->sendButton = send;
            panel->standardTypeDropdown = kinds;
            panel->standardColorDropdown = colours;
            panel->danmakuVisibilityToggle = toggle;
            panel->danmakuOnIcon = onIcon;
            panel->danmakuOffIcon = offIcon;
            panel->danmakuToggleTextStandard = label;
        }
        DanmakuUIEvents::OnDanmakuCooldownProgress() = [this](float progress) { progress_.push_back(progress); };
        DanmakuUIEvents::OnDanmakuCooldownFinished() = [this] { ++finished; };
        DanmakuUIEvents::OnDanmakuSent() = [this](const DanmakuInfo& info) { sent.push_back(info.content); };
        run->Frames(2);
        // The comments made in the switch test name this same node.
        display->SetCurrentVideoNode("A");
        Play();
    }

    /// Sends as the player would: types, then taps 发送.
    void TypeAndSend(const std::string& text) {
        // Setting the text comes first because the button cannot be pressed while the field is
        // blank.
        input->SetText(text);
        send->Press();
    }

    int Posted() const { return static_cast<int>(service.Requests("POST", StandInDanmakuService::SendPath).size()); }

    StandInDanmakuService service;
    GameObject* panelObject = nullptr;
    DanmakuUIController* panel = nullptr;
    InputField* input = nullptr;
    Button* send = nullptr;
    Dropdown* kinds = nullptr;
    Dropdown* colours = nullptr;
    Toggle* toggle = nullptr;
    Image* onIcon = nullptr;
    Image* offIcon = nullptr;
    Text* label = nullptr;
    std::vector<float> progress_;
    int finished = 0;
    std::vector<std::string> sent;
};

TEST_F(DanmakuPanelTest, ARedPinnedChineseCommentShowsAtOnceReachesTheServiceOnceAndTheCooldownHolds) {
    StartPanel();
    // The test adds no options itself; the panel fills both dropdowns when it starts.
    ASSERT_EQ(kinds->Options().size(), 4u);
    EXPECT_EQ(kinds->Options()[1].text, "顶部弹幕");
    ASSERT_EQ(colours->Options().size(), 9u);
    EXPECT_EQ(colours->Options()[1].text, "红色");
    EXPECT_FALSE(send->Interactable());
    // Index 1 is 顶部弹幕 in the one list and 红色 in the other. The request further down has to carry
    // them as "Top" and "Red", not as the labels shown.
    kinds->SetValue(1);
    colours->SetValue(1);

    TypeAndSend("今晚的雨好大");
    // No frame has run since the tap, so the comment is shown straight from the panel and does not
    // wait for the service.
    ASSERT_THAT(OnScreen(), ElementsAre("今晚的雨好大"));
    EXPECT_EQ(TextOf(0).GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_NEAR(PlaceOf(0).x, 960, 0.01f);
    EXPECT_EQ(input->GetText(), "");
    EXPECT_THAT(sent, ElementsAre("今晚的雨好大"));
    EXPECT_TRUE(panel->IsOnCooldown());

    // Typed and sent again during the cooldown: nothing goes.
    input->SetText("再来一条");
    EXPECT_FALSE(send->Interactable());
    // The button and the field's submit are two separate ways to send, and the cooldown has to
    // stop both.
    send->Press();
    input->onSubmit.Raise("再来一条");
    // 4.9 s and then 0.2 s more fall on either side of the 5 s cooldown: still held at 4.9, free
    // at 5.1.
    run->Seconds(4.9f);
    EXPECT_TRUE(panel->IsOnCooldown());
    EXPECT_EQ(display->ActiveDanmakuCount(), 1);
    run->Seconds(0.2f);
    EXPECT_FALSE(panel->IsOnCooldown());
    EXPECT_TRUE(send->Interactable()) << "the text typed meanwhile can go now";
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(progress_.empty());
    // Progress climbs from about 0 to 1, and the last report must reach the full value so that a
    // bar drawn from it ends filled.
    EXPECT_GE(progress_.back(), 1);
    EXPECT_LT(progress_.front(), 0.01f);

    run->Frames(2);
    // One request in all: the tap and the submit made during the cooldown were dropped, not queued
    // for later.
    ASSERT_EQ(Posted(), 1);
    const Json body = Json::parse(service.Requests("POST", StandInDanmakuService::SendPath)[0].body);
    EXPECT_EQ(body["content"], "今晚的雨好大");
    EXPECT_EQ(body["type"], "Top");
    EXPECT_EQ(body["color"], "Red");
}

TEST_F(DanmakuPanelTest, BlankTextLimitsAndCooldownSettings) {
    StartPanel();
    // A space, a tab and the full-width space of Chinese input. The last is not ASCII, so a test
    // for ASCII blanks alone would let it through.
    input->SetText(" \t　");
    EXPECT_FALSE(send->Interactable());
    input->onSubmit.Raise(" \t　");
    send->Press();
    EXPECT_THAT(OnScreen(), IsEmpty());

    // 60 letters are cut to the limit of 50 as the text is set.
    input->SetText(std::string(60, 'a'));
    EXPECT_EQ(input->GetText().size(), 50u);
    // A limit of 0 is ignored and the old 50 stays.
    panel->SetMaxInputLength(0);
    EXPECT_EQ(input->CharacterLimit(), 50);

    // A negative time is ignored and leaves 5, while 0 is a valid setting that turns the cooldown
    // off.
    panel->SetCooldownTime(-1);
    EXPECT_EQ(panel->cooldownTime, 5);
    panel->SetCooldownTime(0);
    TypeAndSend("一");
    EXPECT_FALSE(panel->IsOnCooldown());
    // With no cooldown the finish is still raised, once and at once, but no progress is reported.
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(progress_, IsEmpty());
    run->Seconds(2.1f);  // the client's own limit on one user's sends
    TypeAndSend("二");
    EXPECT_THAT(sent, ElementsAre("一", "二"));
}

// The cooldown's routine ends when the panel's object is switched off, as when the story screen leaves.
TEST_F(DanmakuPanelTest, ACooldownCutShortByHidingThePanelGoesOnWhenItShowsAgain) {
    StartPanel();
    TypeAndSend("走了");
    run->Seconds(1);
    panelObject->SetActive(false);
    // The 10 s spent hidden do not count. One second had passed before, so about 4 of the 5 are
    // left when the panel shows again.
    run->Seconds(10);
    panelObject->SetActive(true);
    EXPECT_TRUE(panel->IsOnCooldown());
    // 1 + 3.9 = 4.9 s of visible time, still short of 5; the next 0.2 s go past it.
    run->Seconds(3.9f);
    EXPECT_TRUE(panel->IsOnCooldown());
    run->Seconds(0.2f);
    EXPECT_FALSE(panel->IsOnCooldown());
    input->SetText("回来了");
    EXPECT_TRUE(send->Interactable());
}

TEST_F(DanmakuPanelTest, TheSwitchTurnsCommentsOffAndOn) {
    StartPanel();
    EXPECT_EQ(label->GetText(), "显示弹幕");
    EXPECT_TRUE(onIcon->Object().ActiveSelf());
    EXPECT_FALSE(offIcon->Object().ActiveSelf());
    // A comment has to be on screen first, so that the empty screen below proves the switch
    // removed it.
    display->HandleDanmakuReceived(Comment("屏上的", "A"));
    ASSERT_EQ(display->ActiveDanmakuCount(), 1);
    // Starts as the opposite of what is expected, so that only the event can make it false.
    bool heard = true;
    DanmakuUIEvents::OnDanmakuVisibilityChanged() = [&heard](bool visible) { heard = visible; };

    toggle->SetIsOn(false);
    EXPECT_FALSE(heard);
    EXPECT_THAT(OnScreen(), IsEmpty());
    EXPECT_FALSE(display->IsEnabled());
    // The label names the present state, not what a tap would do: 显示弹幕 while comments are shown,
    // 关闭弹幕 while they are off.
    EXPECT_EQ(label->GetText(), "关闭弹幕");
    EXPECT_FALSE(onIcon->Object().ActiveSelf());
    EXPECT_TRUE(offIcon->Object().ActiveSelf());
    EXPECT_EQ(panel->danmakuDisplayArea->Alpha(), 0);

    toggle->SetIsOn(true);
    EXPECT_TRUE(heard);
    EXPECT_TRUE(display->IsEnabled());
    EXPECT_EQ(label->GetText(), "显示弹幕");
    EXPECT_EQ(panel->danmakuDisplayArea->Alpha(), 1);
    display->HandleDanmakuReceived(Comment("又来了", "A"));
    // Only the new comment is listed; switching on again does not bring back the one that was
    // cleared.
    EXPECT_THAT(OnScreen(), ElementsAre("又来了"));
}

}  // namespace
}  // namespace Reelplot::Testing
