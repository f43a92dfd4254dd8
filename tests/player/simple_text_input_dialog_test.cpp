/*
 * Opens the text input dialog over real canvases and checks what comes back through its confirm
 * and cancel callbacks. The fixture's Open hands over callbacks that append to one list and raise
 * one counter, so a test sees how often each ran and with what text. The dialog looks for a canvas
 * as it opens, so a test makes one first unless its absence is the point. Frames are run between
 * an action and the checks that depend on input, layout or destruction. The last test needs no
 * scene and calls the avatar lookup directly on JSON text.
 */
#include "engine/input/input.h"
#include "engine/render/image_codec.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "player/view/simple_text_input_dialog.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace Reelplot::Testing {
namespace {

/// The text input dialog over a scene with canvases, recording what its callbacks receive.
class SimpleTextInputDialogTest : public VariableFixture {
protected:
    // Returns the object rather than the canvas, so that a test can compare it with the dialog's
    // parent.
    static GameObject& MakeCanvas(const char* name, int order) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<Canvas>().SetSortOrder(order);
        return object;
    }

    // Gives null when no dialog could be opened, so a test that goes on to use the result asserts
    // it first. The callbacks capture the fixture and write to its members.
    SimpleTextInputDialog* Open(const std::string& defaultValue, const ObjectTemplate& objectTemplate = {},
                                const std::string& characterId = "") {
        return SimpleTextInputDialog::Show(
            "", "", defaultValue, [this](std::string text) { confirmed.push_back(std::move(text)); },
            [this] { ++cancelled; }, objectTemplate, {}, characterId);
    }

    // The path starts below the dialog's own object, with a slash between levels. Null means
    // either that no object has that path or that the object found has no Text.
    static Text* TextNamed(const SimpleTextInputDialog& dialog, const char* path) {
        GameObject* found = dialog.Object().FindChild(path);
        return found ? found->GetComponent<Text>() : nullptr;
    }

    // One entry for each confirmation, in order, so a value sent twice would show as two entries.
    std::vector<std::string> confirmed;
    int cancelled = 0;
};

TEST_F(SimpleTextInputDialogTest, BuiltAtRunTimeItOpensOnTheTopCanvasAndConfirmsOnlyAValue) {
    MakeCanvas("Low", 5);
    GameObject& high = MakeCanvas("High", 10);
    // Three spaces are not an empty string, yet the dialog must treat them as no value: the
    // confirm button stays off and the hint shows.
    SimpleTextInputDialog* dialog = Open("   ");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Object().Parent(), &high);
    run->Frames(1);
    EXPECT_EQ(dialog->Object().FindChild("Mask")->Transform().Rect().Size(), (Vector2{1280, 720}))
        << "the mask dims the whole screen";
    EXPECT_EQ(TextNamed(*dialog, "Mask/Panel/Title")->GetText(), "请输入内容");
    EXPECT_EQ(TextNamed(*dialog, "Mask/Panel/InputBackground/InputField/Placeholder")->GetText(), "输入你想说的话...");
    EXPECT_FALSE(dialog->runtimeConfirmButton->Interactable());
    EXPECT_EQ(dialog->runtimeHintText->GetText(), "请输入内容后再确认");
    EXPECT_TRUE(dialog->IsInputFocused());

    // Raising the event runs its listeners even though the button is not interactable, so this
    // reaches the dialog's own check of the value.
    dialog->runtimeConfirmButton->onClick.Raise();
    EXPECT_TRUE(confirmed.empty()) << "a blank value is not sent";

    // Two spaces on each side: the value counts as filled in, and only the text between them is
    // sent.
    dialog->runtimeInputField->SetText("  你好，李雷  ");
    EXPECT_TRUE(dialog->runtimeConfirmButton->Interactable());
    EXPECT_EQ(dialog->runtimeHintText->GetText(), "");
    // Taken before confirming, because the dialog pointer must not be used once the object is
    // gone; the handle turns false instead.
    Handle<GameObject> object = &dialog->Object();
    dialog->runtimeConfirmButton->Press();
    // The object still exists until the next frame, so a second submit can arrive here. It must
    // add nothing: the list below has a single entry.
    dialog->TrySubmit();
    EXPECT_EQ(confirmed, std::vector<std::string>{"你好，李雷"});
    run->Frames(1);
    EXPECT_FALSE(object) << "it destroys itself";
    EXPECT_EQ(cancelled, 0);
}

TEST_F(SimpleTextInputDialogTest, EnterConfirmsAndShiftEnterLeavesANewLine) {
    MakeCanvas("Canvas", 0);
    SimpleTextInputDialog* dialog = Open("第一行");
    Handle<GameObject> object = &dialog->Object();
    run->Frames(1);
    // The caret after the text, rather than the whole text selected as the field is focused.
    dialog->runtimeInputField->SetCaretPosition(3);
    // Shift stays down until the KeyUp below, so the Return in this frame is a Shift+Enter.
    InputInjection::KeyDown(Key::LeftShift);
    InputInjection::KeyPress(Key::Return);
    run->Frames(1);
    EXPECT_TRUE(confirmed.empty());
    EXPECT_TRUE(object);
    EXPECT_EQ(dialog->GetInputValue(), "第一行\n");
    InputInjection::KeyUp(Key::LeftShift);
    InputInjection::KeyPress(Key::Return);
    run->Frames(2);
    // The new line typed above was part of the value, but trimming takes it off the end: "第一行\n"
    // is sent as "第一行".
    EXPECT_EQ(confirmed, std::vector<std::string>{"第一行"});
    EXPECT_FALSE(object);
}

TEST_F(SimpleTextInputDialogTest, ItDoesNotOpenWithoutACanvasOrFromATemplateWithoutTheDialog) {
    EXPECT_EQ(Open("x"), nullptr);
    EXPECT_TRUE(FindObjectsOfType<SimpleTextInputDialog>(true).empty());

    MakeCanvas("Canvas", 0);
    // The template builds an object without adding the dialog component. Show has nothing to
    // return then, and the instance it made has to go as well.
    EXPECT_EQ(Open("x", {"Plain", [](GameObject&) {}}), nullptr);
    run->Frames(1);
    EXPECT_EQ(GameObject::Find("Plain", true), nullptr) << "the instance is destroyed";
}

TEST_F(SimpleTextInputDialogTest, AnAuthoredFormKeepsOnlyItsOwnCancel) {
    MakeCanvas("Canvas", 0);
    // Shared, because the template's builder and the click listener it adds each keep their own
    // copy of the pointer.
    auto earlier = std::make_shared<int>(0);
    const ObjectTemplate authored{"Authored", [earlier](GameObject& root) {
                                      auto& dialog = root.AddComponent<SimpleTextInputDialog>();
                                      dialog.inputField =
                                          &GameObject::Create("Field", &root).AddComponent<InputField>();
                                      dialog.confirmButton = &GameObject::Create("Ok", &root).AddComponent<Button>();
                                      dialog.cancelButton = &GameObject::Create("No", &root).AddComponent<Button>();
                                      // Stands for a listener that the form brought along. Opening
                                      // the dialog must drop it, so this count stays at 0 while
                                      // the dialog's own cancel runs.
                                      dialog.cancelButton->onClick.Add(nullptr, [earlier] { ++*earlier; });
                                      dialog.hintText = &GameObject::Create("Hint", &root).AddComponent<Text>();
                                  }};
    SimpleTextInputDialog* dialog = Open("", authored);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->hintText->GetText(), "请输入内容后再确认");
    dialog->cancelButton->Press();
    // A second press before the next frame must not cancel again: the count below is 1.
    dialog->cancelButton->Press();
    EXPECT_EQ(*earlier, 0);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(SimpleTextInputDialogTest, TheAvatarComesFromTheCharacterSettingsIgnoringCase) {
    // The wanted entry is second and uses "avatarPath" where the first uses "avatar". The search
    // for " npc_li " finds "NPC_Li" after trimming and ignoring case, and the path's
    // "Assets/Resources/" part leads to the picture saved under content/resources.
    WriteResource("Config/AICharacterConfig.json",
                  R"({"items": [{"id": "npc_wang", "avatar": "Avatars/wang.png"},
                                {"id": "NPC_Li", "avatarPath": "Assets/Resources/Avatars/li.png"}]})");
    std::filesystem::create_directories(folder / "content/resources/Avatars");
    // The unusual size of 7 by 5 identifies the picture, since the test compares only the sprite's
    // size.
    ASSERT_TRUE(SavePng(PixelBuffer(7, 5), folder / "content/resources/Avatars/li.png"));
    Restart();
    Window window;
    MakeCanvas("Canvas", 0);
    SimpleTextInputDialog* dialog = Open("", {}, " npc_li ");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->npcAvatarImage);
    EXPECT_FALSE(dialog->npcAvatarImage->GetSprite()) << "the default until the avatar is found";
    run->Frames(10);
    EXPECT_EQ(dialog->npcAvatarImage->GetSprite().Size(), (Vector2{7, 5}));
}

TEST(AvatarPathFromConfig, EntriesAndShapes) {
    // "A" matches the "character_id" of "a", and the spaces around the path are trimmed.
    EXPECT_EQ(ResolveAvatarPathFromConfig(R"([{"character_id": "a", "id": "b", "avatar_path": " p.png "}])", "A"),
              "p.png");
    // An entry that has a "character_id" is known by that alone, so its "id" of "b" does not find
    // it.
    EXPECT_EQ(ResolveAvatarPathFromConfig(R"([{"character_id": "a", "id": "b", "avatar_path": "p"}])", "b"), "");
    // A matching entry without a usable path does not end the search: "B" also matches and
    // supplies "q".
    EXPECT_EQ(ResolveAvatarPathFromConfig(R"([{"id": "b", "avatar": ""}, {"id": "B", "avatar": "q"}])", "b"), "q");
    EXPECT_EQ(ResolveAvatarPathFromConfig(R"({"list": []})", "b"), "");
    // Text that does not parse gives the same result as a list without the entry, rather than an
    // exception.
    EXPECT_EQ(ResolveAvatarPathFromConfig("not json", "b"), "");
}

}  // namespace
}  // namespace Reelplot::Testing
