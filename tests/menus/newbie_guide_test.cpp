// The newbie guide's pointer on a choice button or an image overlay: where it sits, and that one tap ends it for good.

#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/storage_manager.h"
#include "menus/newbie_guide_manager.h"
#include "ui/common/transparent_click_handler.h"
#include "ui/common/ui_common_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

/// Runs the guide's waits.
class Runner : public Component {};

// The fixture makes a manager from one small template and plain objects to put pointers on. Run
// control and the log count come from the base class. The manager is rebuilt by hand after a new
// run starts, because it is held here and not by the scene.
class NewbieGuideTest : public Testing::UiCommonRun {
protected:
    void SetUp() override { NewManager(); }

    /// A manager as the in-play screen makes it in each run.
    void NewManager() {
        // Made afresh on each call, since the manager borrows a component that lives in the scene
        // of the current run.
        runner = &GameObject::Create("Runner").AddComponent<Runner>();
        NewbieGuideConfig config;
        // The template is a name plus a function that dresses the new object, so a pointer here is
        // a bare 96 x 96 object without a picture.
        config.guideTemplate = {"Pointer", [](GameObject& icon) { icon.Transform().SetSizeDelta({96, 96}); }};
        guides = std::make_unique<NewbieGuideManager>(config, *runner);
    }

    // A null result means that the choice has no pointer object at all. That is a stronger finding
    // than IconShown being false, which also covers a pointer that exists but is switched off.
    static GameObject* Icon(GameObject& choice) { return choice.FindChild(NewbieGuideManager::IconName); }
    static bool IconShown(GameObject& choice) {
        GameObject* icon = Icon(choice);
        return icon && icon->ActiveSelf();
    }

    // The name matters only to tell two buttons of one test apart.
    Button& ChoiceButton(const std::string& name = "Choice") {
        GameObject& object = GameObject::Create(name);
        object.Transform().SetSizeDelta({1040, 88});
        return object.AddComponent<Button>();
    }

    /// An image overlay of 400 x 200 with a tap handler whose own action counts its taps.
    GameObject& Overlay(const PixelBuffer* picture) {
        GameObject& object = GameObject::Create("Overlay");
        object.Transform().SetSizeDelta({400, 200});
        Image& image = object.AddComponent<Image>();
        // Passing null leaves the image without a sprite, which is how a test imitates a picture
        // that is still loading.
        if (picture)
            image.SetSprite(Sprite::FromPixels(*picture));
        TransparentClickHandler& click = object.AddComponent<TransparentClickHandler>();
        // The state is taken at the moment of the tap, so the list shows the order of hiding and
        // acting as well as the number of taps. It looks at the overlay made last, so an overlay
        // has to be tapped before the next one is created.
        click.OnTransparentClick = [this] { taps.push_back(Icon(*overlayShown) && Icon(*overlayShown)->ActiveSelf()); };
        overlayShown = &object;
        return object;
    }

    /// `opaque(x, y)`, y from the top, decides each pixel.
    template <class Opaque>
    static PixelBuffer Picture(int width, int height, Opaque opaque) {
        // The colour is the same everywhere and just the alpha differs, so transparency alone can
        // steer where the pointer goes.
        PixelBuffer pixels(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.SetColor(x, y, {1, 1, 1, opaque(x, y) ? 1.0f : 0.0f});
        return pixels;
    }

    // Not owned: the component belongs to its scene object.
    Runner* runner = nullptr;
    std::unique_ptr<NewbieGuideManager> guides;
    GameObject* overlayShown = nullptr;
    /// For each tap of an overlay's own action: whether the pointer was still shown then.
    std::vector<bool> taps;
};

TEST_F(NewbieGuideTest, APointerOnAButtonGoesAtTheFirstTapAndNeverComesBackAfterARestart) {
    Button& button = ChoiceButton();
    int clicks = 0;
    // The last argument is the choice's own action. The guide runs it on the tap, so one press has
    // to both remove the pointer and count one click.
    guides->CreateGuideForButton(&button.Transform(), {40, 0}, "c1_open", [&clicks] { ++clicks; });
    ASSERT_TRUE(IconShown(button.Object()));
    EXPECT_EQ(Icon(button.Object())->Transform().AnchoredPosition(), (Vector2{40, 0}));
    EXPECT_FALSE(guides->IsNewbieGuideCompleted("c1_open"));

    button.Press();
    EXPECT_FALSE(IconShown(button.Object()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(guides->IsNewbieGuideCompleted("c1_open"));
    // The stored key is a fixed prefix followed by the node id. Changing either would make players
    // see guides again that they had already finished.
    EXPECT_TRUE(StorageManager::GetBool("NewbieGuideCompleted_c1_open"));

    // The run comes first and the manager second, because the manager needs a runner from the new
    // scene. What carries the completed state across is the storage, as nothing of the old manager
    // is kept.
    StartRun();
    NewManager();
    Button& again = ChoiceButton();
    guides->CreateGuideForButton(&again.Transform(), {40, 0}, "c1_open", nullptr);
    // No object is created for a completed node, so this asks for null and not merely for a hidden
    // pointer.
    EXPECT_EQ(Icon(again.Object()), nullptr);
    Button& other = ChoiceButton("Other");
    guides->CreateGuideForButton(&other.Transform(), {40, 0}, "c1_window", nullptr);
    EXPECT_TRUE(IconShown(other.Object())) << "each node has a guide of its own";
}

TEST_F(NewbieGuideTest, AnEmptyNodeIdIsNeverCompletedAndMissingPartsLeaveTheChoiceWithoutAPointer) {
    // The second round is the real test: the first round's press would have ended the guide for a
    // node with an id, yet the new button gets its pointer again.
    for (int shown = 0; shown < 2; ++shown) {
        Button& button = ChoiceButton();
        guides->CreateGuideForButton(&button.Transform(), {40, 0}, "", nullptr);
        EXPECT_TRUE(IconShown(button.Object()));
        button.Press();
    }
    EXPECT_FALSE(guides->IsNewbieGuideCompleted(""));
    guides->MarkNewbieGuideAsCompleted("");
    // One message each, although the loop has already shown and pressed two pointers with an empty
    // id. A guide that logged these on every showing or tap would raise the counts.
    EXPECT_EQ(Logged("[新手指引] 节点ID为空，返回未完成状态"), 1);
    EXPECT_EQ(Logged("[新手指引] 节点ID为空，无法标记完成状态"), 1);

    // A null target is reported in the log and otherwise ignored, so the same manager goes on to
    // serve the next call.
    guides->CreateGuideForButton(nullptr, {}, "n", nullptr);
    EXPECT_EQ(Logged("[新手指引] ❌ target为null，无法创建新手指引"), 1);
    GameObject& plain = GameObject::Create("NoButton");
    // Without a Button there is no press to listen to. The pointer is still created, and the
    // warning tells why it will not go away by itself.
    guides->CreateGuideForButton(&plain.Transform(), {}, "n", nullptr);
    EXPECT_TRUE(IconShown(plain)) << "it stays, with nothing to take it away";
    EXPECT_EQ(Logged("[新手指引] ⚠️ target没有Button组件，无法添加点击隐藏事件"), 1);

    // An empty config has no template, so there is nothing to build a pointer from, and the choice
    // stays usable without one.
    NewbieGuideManager untemplated({}, *runner);
    Button& button = ChoiceButton();
    untemplated.CreateGuideForButton(&button.Transform(), {}, "n", nullptr);
    EXPECT_EQ(Icon(button.Object()), nullptr);
    EXPECT_EQ(Logged("[新手指引] ❌ guideTemplate为null，请在配置中分配新手指引预制体！"), 1);
}

TEST_F(NewbieGuideTest, TheOverlaysPointerSitsOnTheOpaquePartOfItsPicture) {
    Engine::Window window;
    struct Case {
        const char* what;
        PixelBuffer picture;
        Vector2 expected;  // From the rectangle's centre, before the offset.
    };
    // Sampled x and y are averaged and scaled to 400 x 200, with y counted upwards from the bottom
    // row. For the right half, x is 74.5 / 100 * 400 - 200 = 98, and rows 0 to 39 average 19.5, so
    // y is 19.5 / 40 * 200 - 100 = -2.5. The top half covers rows 20 to 39 from below, which gives
    // 29.5 / 40 * 200 - 100 = 47.5.
    const std::vector<Case> cases = {
        // Columns 50..99 of 100 opaque: (50 + 99) / 2 / 100 of the way across 400 units.
        {"right half", Picture(100, 40, [](int x, int) { return x >= 50; }), {98, -2.5f}},
        // The picture's top rows are the rectangle's upper half.
        {"top half", Picture(100, 40, [](int, int y) { return y < 20; }), {-2, 47.5f}},
        {"clear", Picture(100, 40, [](int, int) { return false; }), {0, 0}},
        // 1000 wide is sampled every 10 pixels, so a strip at 995..999 is never seen; 150 wide is sampled everywhere.
        {"between the samples", Picture(1000, 400, [](int x, int) { return x >= 995; }), {0, 0}},
        {"every pixel", Picture(150, 80, [](int x, int) { return x == 149; }), {197.33f, -1.25f}},
    };
    for (const Case& each : cases) {
        GameObject& overlay = Overlay(&each.picture);
        // The offset of (10, 20) is added after the centre is found, and also when the search
        // falls back to the middle.
        guides->CreateGuideForOverlayImage(&overlay, {10, 20}, std::string("n_") + each.what, nullptr);
        ASSERT_TRUE(IconShown(overlay)) << each.what;
        const RectTransform& icon = Icon(overlay)->Transform();
        // With the anchor in the middle of the overlay, the anchored position is a distance from
        // its centre and can be compared directly with the expected values.
        EXPECT_EQ(icon.AnchorMin(), (Vector2{0.5f, 0.5f})) << each.what;
        EXPECT_NEAR(icon.AnchoredPosition().x, each.expected.x + 10, 0.1f) << each.what;
        EXPECT_NEAR(icon.AnchoredPosition().y, each.expected.y + 20, 0.1f) << each.what;
    }
    // Two of the five cases fall back to the centre: the clear picture and the strip that lies
    // between the samples.
    EXPECT_EQ(Logged("[新手指引] 未找到非透明像素，使用整个sprite中心"), 2);
}

TEST_F(NewbieGuideTest, AnOverlayWaitsFiveGameSecondsForItsPictureAndItsTapHidesThePointerFirst) {
    Engine::Window window;
    const PixelBuffer picture = Picture(8, 8, [](int, int) { return true; });
    GameObject& late = Overlay(nullptr);
    guides->CreateGuideForOverlayImage(&late, {}, "late", nullptr);
    // Well inside the wait, so neither a pointer nor a fallback position may have appeared yet.
    run->Seconds(2);
    EXPECT_EQ(Icon(late), nullptr);
    late.GetComponent<Image>()->SetSprite(Sprite::FromPixels(picture));
    // The wait runs on frames, so the new sprite is noticed on a later frame and not inside
    // SetSprite.
    run->Frames(2);
    ASSERT_TRUE(IconShown(late));

    late.GetComponent<TransparentClickHandler>()->TriggerClickEvent();
    // Exactly one entry, and false: the action ran once, when the pointer was no longer active.
    EXPECT_EQ(taps, std::vector<bool>{false}) << "the overlay's own action runs after the pointer went";
    EXPECT_TRUE(guides->IsNewbieGuideCompleted("late"));

    GameObject& never = Overlay(nullptr);
    guides->CreateGuideForOverlayImage(&never, {}, "never", nullptr);
    // Half a second beyond the limit. The picture set afterwards comes too late, because the wait
    // has ended and does not start again.
    run->Seconds(5.5f);
    never.GetComponent<Image>()->SetSprite(Sprite::FromPixels(picture));
    run->Frames(2);
    EXPECT_EQ(Icon(never), nullptr);
    EXPECT_EQ(Logged("[新手指引] 图片加载超时或失败，无法创建指引，节点: never"), 1);

    GameObject& gone = Overlay(nullptr);
    guides->CreateGuideForOverlayImage(&gone, {}, "gone", nullptr);
    // The overlay goes while the guide still waits for it. The wait has to notice this before it
    // touches the image, and the log line shows that it stopped for that reason and not by timing
    // out.
    Destroy(&gone);
    run->Frames(2);
    EXPECT_EQ(Logged("[新手指引] 等待图片加载时对象已销毁，节点: gone"), 1);
}

}  // namespace
}  // namespace Reelplot
