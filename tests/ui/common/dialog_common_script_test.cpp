/*
 * Drives a dialog box through a whole conversation and checks how its text is cut, typed and
 * skipped. The fixture puts the dialog and its text on one object and counts the dialog's events.
 * A test calls Show, then taps or steps time through the inherited `run`, and reads back the
 * state, the visible text and the counters. Typing advances only as frames are run, so the frame
 * counts between checks are part of what is tested.
 */
#include "engine/text/utf8.h"
#include "engine/ui/text.h"
#include "ui/common/dialog_common_script.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

using State = DialogCommonScript::DialogState;

class DialogCommonScriptTest : public UiCommonRun {
protected:
    DialogCommonScriptTest() {
        GameObject& object = GameObject::Create("Dialog");
        text = &object.AddComponent<Text>();
        dialog = &object.AddComponent<DialogCommonScript>();
        dialog->dialogText = text;
        dialog->OnSegmentComplete.Add(nullptr, [this] { ++segmentsDone; });
        dialog->OnAllSegmentsComplete.Add(nullptr, [this] { ++allDone; });
        dialog->OnClick.Add(nullptr, [this] { ++clicks; });
    }

    // Drops the other segment data, so that expectations can be written as plain strings.
    static std::vector<std::string> Segments(std::string_view text) {
        std::vector<std::string> texts;
        for (const auto& segment : DialogCommonScript::SplitTextIntoSegments(text))
            texts.push_back(segment.text);
        return texts;
    }

    // Counts characters, not bytes: 一 alone takes three bytes in UTF-8.
    int Shown() const { return CharacterCount(text->GetText()); }

    Text* text = nullptr;
    DialogCommonScript* dialog = nullptr;
    int segmentsDone = 0;
    int allDone = 0;
    int clicks = 0;
};

TEST_F(DialogCommonScriptTest, CutsAtSemicolonsAndDoubleDashes) {
    // A semicolon of either width is dropped, and the closing dashes have no text before them, so
    // they make no segment.
    EXPECT_EQ(Segments("你好；再见;——"), (std::vector<std::string>{"你好", "再见"}));
    // A double dash stays with the text before it, on a line of its own.
    EXPECT_EQ(Segments("A——B——C"), (std::vector<std::string>{"A\n——", "B\n——", "C"}));
    EXPECT_EQ(Segments(" 甲 ——  ；乙"), (std::vector<std::string>{"甲\n——", "乙"}));
    EXPECT_TRUE(Segments(" ; ；;").empty());
    EXPECT_TRUE(Segments("").empty());
}

TEST_F(DialogCommonScriptTest, OnlySeparatorsCompleteAtOnce) {
    // No frame is run here, so completion has to happen inside Show itself.
    dialog->Show(";；");
    EXPECT_EQ(dialog->GetCurrentState(), State::FinalComplete);
    EXPECT_EQ(allDone, 1);
}

TEST_F(DialogCommonScriptTest, TapsSpeedUpThenCompleteThenMoveOn) {
    dialog->Show("一二三四五六七八九十；第二段");
    EXPECT_EQ(dialog->GetCurrentState(), State::Typing);
    run->Frames(1);  // The routine waits a frame before it types.
    run->Frames(3);  // 0.03 s a character at 1/60 s a frame: one every two frames or so.
    // Three frames are 0.05 s, and 0.05 / 0.03 is about 1.7, hence one or two characters.
    const int slow = Shown();
    EXPECT_GE(slow, 1);
    EXPECT_LE(slow, 2);

    dialog->HandleTap();
    EXPECT_EQ(dialog->GetCurrentState(), State::TypingAcc);
    run->Frames(1);  // 0.005 s a character: three a frame.
    EXPECT_GE(Shown(), slow + 3);

    // The second tap fills in the rest of the segment at once, however much was typed.
    dialog->HandleTap();
    EXPECT_EQ(text->GetText(), "一二三四五六七八九十");
    EXPECT_EQ(dialog->GetCurrentState(), State::BetweenSegments);
    EXPECT_EQ(segmentsDone, 1);
    run->Frames(5);
    EXPECT_EQ(dialog->GetCurrentState(), State::BetweenSegments) << "waits for a tap";

    dialog->HandleTap();
    run->Frames(1);
    EXPECT_EQ(dialog->GetCurrentState(), State::Typing);
    EXPECT_EQ(text->GetText(), "");
    // Three characters need 0.09 s and the routine's first frame, so half a second is ample.
    run->Seconds(0.5f);
    EXPECT_EQ(text->GetText(), "第二段");
    EXPECT_EQ(dialog->GetCurrentState(), State::FinalComplete);
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(DialogCommonScriptTest, AWaitTimeMovesOnByItselfAndIgnoresTaps) {
    dialog->textWaitTime = 1.5f;
    // Zero shows the whole segment without a delay per character, so two frames reach the wait.
    dialog->typingSpeed = 0;
    dialog->Show("甲;乙");
    run->Frames(2);
    EXPECT_EQ(dialog->GetCurrentState(), State::BetweenSegments);
    dialog->HandleTap();
    // Still short of the 1.5 s wait: had the tap skipped it, the second segment would be showing
    // by now.
    run->Seconds(1.4f);
    EXPECT_EQ(text->GetText(), "甲");
    run->Seconds(0.2f);
    run->Frames(2);
    EXPECT_EQ(text->GetText(), "乙");
    EXPECT_EQ(dialog->GetCurrentState(), State::FinalComplete);
}

TEST_F(DialogCommonScriptTest, WithoutTapSpeedUpTapsOnlyRaiseTheClick) {
    dialog->isClickAccEnabled = false;
    dialog->Show("一二三四五");
    dialog->HandleTap();
    dialog->HandleTap();
    EXPECT_EQ(dialog->GetCurrentState(), State::Typing);
    EXPECT_EQ(clicks, 2);

    dialog->ResetState();
    EXPECT_EQ(dialog->GetCurrentState(), State::Idle);
    EXPECT_EQ(text->GetText(), "");
    // Five characters need only 0.15 s, so a routine still running would have filled the text by
    // then.
    run->Seconds(1);
    EXPECT_EQ(text->GetText(), "") << "the typing stopped";
}

}  // namespace
}  // namespace Reelplot::Testing
