/*
 * Builds an image choice that fills a test container, to try clicks on transparent parts of a
 * picture by hand. Awake registers the debug commands and Start builds the first choice; the
 * commands can then build, click or rebuild it. The picture and the transparency settings come
 * from the component's fields and are read while a choice is being built.
 */
#include "devtools/overlay_choice_test.h"

#include "devtools/by_hand_operations.h"
#include "engine/base/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "foundation/debug_commands.h"
#include "story/choice_node.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/transparent_click_handler.h"

namespace Reelplot::Test {

void OverlayChoiceTest::Awake() {
    RegisterCommands();
}

void OverlayChoiceTest::Start() {
    CreateTestOverlayChoice();
}

// Does not clear the container, so calling it again adds another choice beside the earlier one.
// RecreateTestChoice is the way to replace it.
void OverlayChoiceTest::CreateTestOverlayChoice() {
    GameObject* container = testContainer.Get();
    if (!container) {
        Engine::LogError("测试容器未设置");
        return;
    }
    ChoiceNode node;
    node.nodeId = "test_overlay_choice";
    node.choiceText = "测试叠加图片选项";
    node.isOverlayImageChoice = true;
    node.overlayImagePath = testImagePath;

    GameObject& choice = GameObject::Create("TestOverlayChoice", container);
    RectTransform& rect = choice.Transform();
    // Anchors at opposite corners, with no offset and no size delta, stretch the choice over the
    // whole container.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    Engine::Image& image = choice.AddComponent<Engine::Image>();
    image.SetRaycastTarget(true);
    image.SetColor({1, 1, 1, 1});
    // Must come after the image is added, because ShowPicture dereferences the image component
    // without testing for it.
    ShowPicture(choice);
    TransparentClickHandler& handler = choice.AddComponent<TransparentClickHandler>();
    // An empty function still counts as set, so TestTransparentClickHandler can call it; the click
    // then has no effect.
    handler.OnTransparentClick = [] {};
    handler.SetTransparencyThreshold(transparencyThreshold);
    handler.SetTransparencyCheckEnabled(enableTransparencyCheck);
    choice.SetActive(true);
}

/// The picture at `testImagePath`; without one the image stays white and all but invisible, and still takes taps.
void OverlayChoiceTest::ShowPicture(GameObject& choice) {
    Engine::Image& image = *choice.GetComponent<Engine::Image>();
    if (testImagePath.empty()) {
        image.SetColor({1, 1, 1, 0.01f});
        return;
    }
    if (SpriteRef sprite = BuiltInResources::LoadSprite(testImagePath)) {
        image.SetSprite(*sprite);
        image.SetPreserveAspect(true);
        return;
    }
    // A picture that fails to load ends in the same nearly invisible state as an empty path, with
    // a warning to tell the two apart.
    Engine::LogWarning("【测试】无法加载测试图片: {}", testImagePath);
    image.SetColor({1, 1, 1, 0.01f});
}

// Takes whichever handler the scene search returns, which need not be the one built here. It calls
// the callback directly, so neither a tap nor the transparency check is involved.
void OverlayChoiceTest::TestTransparentClickHandler() {
    TransparentClickHandler* handler = Engine::FindObjectOfType<TransparentClickHandler>();
    if (!handler) {
        Engine::LogWarning("【测试】未找到透明点击处理组件");
        return;
    }
    if (handler->OnTransparentClick)
        handler->OnTransparentClick();
}

void OverlayChoiceTest::RecreateTestChoice() {
    // Runs from the last child to the first because each removal shifts the ones behind it. Going
    // forward over three children, removing the first would move the second to index 0 and the
    // loop would skip it. Every child goes, not only the test choice.
    if (GameObject* container = testContainer.Get())
        for (int index = container->ChildCount() - 1; index >= 0; --index)
            Engine::DestroyImmediate(&container->Child(index));
    CreateTestOverlayChoice();
}

void OverlayChoiceTest::OnTestChoiceSelected(const ChoiceNode& /*node*/) {}

void OverlayChoiceTest::RegisterCommands() {
    RegisterByHandOperations(
        *this, "OverlayChoiceTest",
        {{"CreateTestOverlayChoice", "在测试容器中建立叠加图片选项", [this] { CreateTestOverlayChoice(); }},
         {"TestTransparentClickHandler", "触发场景中透明点击处理的点击", [this] { TestTransparentClickHandler(); }},
         {"RecreateTestChoice", "清空测试容器并重新建立", [this] { RecreateTestChoice(); }}});
    DebugCommands& commands = DebugCommands::Current();
    // A new value in these three fields does not reach a choice that already exists; it shows once
    // the choice is rebuilt.
    commands.RegisterField(this, "OverlayChoiceTest.testImagePath", "测试图片路径", testImagePath);
    commands.RegisterField(this, "OverlayChoiceTest.transparencyThreshold", "透明度阈值", transparencyThreshold);
    commands.RegisterField(this, "OverlayChoiceTest.enableTransparencyCheck", "透明度检测", enableTransparencyCheck);
}

}  // namespace Reelplot::Test
