/*
 * Drives an input field through injected pointer, key, text and composition events and checks what
 * it stores, shows and reports. The fixture builds a canvas with one field, its label and its
 * placeholder, and collects the field's three events in lists. Each helper injects its input and
 * then runs a frame, so a test can read the result at once. A tap must focus the field before
 * typed text reaches it, and the tests step through editing, input method composition, limits, the
 * clipboard and loss of focus.
 */
#include "engine/input/text_entry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot {
namespace {

using namespace Testing;

class UiInputField : public ::testing::Test {
protected:
    // The field is 600 by 80 around the screen centre, so a tap at the centre focuses it and one
    // 300 units above misses it.
    UiInputField() {
        GameObject& object = MakePanel("Field", canvas, {0, 0}, {600, 80});
        field = &object.AddComponent<InputField>();
        GameObject& label = MakeBox("Text", object, {0, 0}, {0, 0});
        label.Transform().Stretch();
        shown = &label.AddComponent<Text>();
        field->SetTextComponent(shown);
        GameObject& hint = MakeBox("Placeholder", object, {0, 0}, {0, 0});
        hint.Transform().Stretch();
        placeholder = &hint.AddComponent<Text>();
        placeholder->SetText("输入名字");
        field->SetPlaceholder(placeholder);
        field->SetSelectAllOnFocus(false);
        field->onValueChanged.Add(nullptr, [this](std::string text) { changes.push_back(std::move(text)); });
        field->onSubmit.Add(nullptr, [this](std::string text) { submitted.push_back(std::move(text)); });
        field->onEndEdit.Add(nullptr, [this](std::string text) { ended.push_back(std::move(text)); });
    }

    void Type(const std::string& text) {
        InputInjection::Text(text);
        run.Frames(1);
    }
    void Press(Key key) {
        InputInjection::KeyPress(key);
        run.Frames(1);
    }
    /// With Control (or Shift) held over the press.
    void PressWith(Key modifier, Key key) {
        InputInjection::KeyDown(modifier);
        InputInjection::KeyPress(key);
        InputInjection::KeyUp(modifier);
        run.Frames(1);
    }

    // Before the run, which notifies them as it ends.
    std::vector<std::string> changes, submitted, ended;
    EngineRun run;
    // Takes the run by reference, so it must be declared after it.
    Pointer pointer{run};
    GameObject& canvas = MakeCanvas();
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
};

TEST_F(UiInputField, ATapFocusesAndTypingEditsByCharacter) {
    EXPECT_TRUE(placeholder->IsEnabled());
    pointer.Tap(FromCenter({0, 0}));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(TextEntry::IsActive());

    Type("你好世界");
    EXPECT_EQ(field->GetText(), "你好世界");
    // The caret counts characters: 4 here, though the text is 12 bytes.
    EXPECT_EQ(field->CaretPosition(), 4);
    EXPECT_FALSE(placeholder->IsEnabled());

    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "你好世");
    Press(Key::Left);
    Press(Key::Left);
    // The caret went from 3 to 1, so Delete takes the character after it, the second of three.
    EXPECT_EQ(field->CaretPosition(), 1);
    Press(Key::Delete);
    EXPECT_EQ(field->GetText(), "你世");
    Type("a");
    EXPECT_EQ(field->GetText(), "你a世");
    Press(Key::Home);
    EXPECT_EQ(field->CaretPosition(), 0);
    Press(Key::End);
    EXPECT_EQ(field->CaretPosition(), 3);

    // Shift extends a selection, which typing replaces.
    PressWith(Key::LeftShift, Key::Left);
    PressWith(Key::LeftShift, Key::Left);
    EXPECT_EQ(field->SelectionAnchorPosition(), 3);
    EXPECT_EQ(field->SelectionFocusPosition(), 1);
    // The selection from 1 to 3 covers the last two characters, and one typed character takes
    // their place.
    Type("好");
    EXPECT_EQ(field->GetText(), "你好");
    // Caret and selection moves report nothing, and replacing a selection reports once, with no
    // separate entry for the removal.
    EXPECT_EQ(changes, (std::vector<std::string>{"你好世界", "你好世", "你世", "你a世", "你好"}));
    EXPECT_EQ(shown->GetText(), "你好");
}

TEST_F(UiInputField, CompositionShowsInlineAndEnterWhileComposingDoesNotSubmit) {
    pointer.Tap(FromCenter({0, 0}));
    Type("名");
    // Drops the entry made by typing, so the list holds only what composing causes.
    changes.clear();

    InputInjection::Composition("zhong", 5);
    run.Frames(1);
    // Text being composed appears in the label but is not part of the value until it is committed.
    EXPECT_EQ(field->GetText(), "名");
    EXPECT_EQ(shown->GetText(), "名zhong");
    EXPECT_EQ(field->CompositionString(), "zhong");
    EXPECT_TRUE(changes.empty());

    // The input method takes Enter to pick its candidate; the field neither submits nor ends editing.
    Press(Key::Return);
    // Backspace is left to the input method as well, so the committed character before the
    // composition survives.
    Press(Key::Backspace);
    EXPECT_TRUE(submitted.empty());
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "名");

    // The composition is cleared and its result committed within one frame, which reports a single
    // change.
    InputInjection::Composition("", 0);
    InputInjection::Text("中");
    run.Frames(1);
    EXPECT_EQ(field->GetText(), "名中");
    EXPECT_EQ(shown->GetText(), "名中");
    EXPECT_EQ(changes, (std::vector<std::string>{"名中"}));

    // With no composition open, Enter submits, ends the edit and gives up focus, and both events
    // carry the final text.
    Press(Key::KeypadEnter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"名中"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"名中"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(TextEntry::IsActive());
}

TEST_F(UiInputField, LimitsLinesClipboardAndFocus) {
    field->SetCharacterLimit(6);
    pointer.Tap(FromCenter({0, 0}));
    Type("一二\n三四五六七八");
    EXPECT_EQ(field->GetText(), "一二三四五六");  // A single line drops the break; the limit drops the rest.

    PressWith(Key::LeftControl, Key::A);
    EXPECT_EQ(field->SelectionAnchorPosition(), 0);
    EXPECT_EQ(field->SelectionFocusPosition(), 6);
    PressWith(Key::LeftControl, Key::X);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(TextEntry::Clipboard(), "一二三四五六");
    // The first paste fills the field to its limit of 6, so the second has no room and adds
    // nothing.
    PressWith(Key::LeftControl, Key::V);
    PressWith(Key::LeftControl, Key::V);
    EXPECT_EQ(field->GetText(), "一二三四五六");

    // Broken bytes and control characters never reach the text.
    field->SetText("");
    Type("a\x01\xff"
         "b");
    EXPECT_EQ(field->GetText(), "ab");

    // A tap elsewhere ends editing.
    pointer.Tap(FromCenter({0, 300}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.back(), "ab");
    Type("ignored");
    EXPECT_EQ(field->GetText(), "ab");

    // Several lines take Enter as a line break.
    field->SetLineType(InputField::LineType::MultiLineNewline);
    // A limit of 0 means no limit; otherwise neither the break nor the letter would fit.
    field->SetCharacterLimit(0);
    pointer.Tap(FromCenter({0, 0}));
    // The tap may have put the caret elsewhere, so it is moved behind the text first.
    Press(Key::End);
    Press(Key::Return);
    Type("c");
    EXPECT_EQ(field->GetText(), "ab\nc");
    EXPECT_TRUE(submitted.empty());
}

}  // namespace
}  // namespace Reelplot
