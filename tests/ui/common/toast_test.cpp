/*
 * Checks short messages on screen, from the static ToastManager::Show to the moment each toast is
 * destroyed. The manager builds toasts from a template, places them in a container on a canvas and
 * keeps handles to those still alive, and the toasts fade and move as the run's time passes. The
 * last test covers ToastView, which shows a message without the manager. Destroyed toasts are
 * detected through handles that turn false, so tests hold handles, not plain references, across
 * the end of a toast.
 */
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui/common/toast.h"
#include "ui/common/toast_manager.h"
#include "ui/common/toast_view.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

/// A toast as the template builds one: a panel behind a text, fading as a group.
ObjectTemplate ToastTemplate() {
    return {"Toast", [](GameObject& root) {
                Toast& toast = root.AddComponent<Toast>();
                toast.canvasGroup = &root.AddComponent<CanvasGroup>();
                toast.background = &root.AddComponent<Panel>();
                toast.messageText = &GameObject::Create("Message", &root).AddComponent<Text>();
            }};
}

class ToastTest : public UiCommonRun {
protected:
    // The canvas has to exist before the manager wakes, since a manager that finds none builds its
    // own overlay. The manager's object stays inactive until the template is set.
    ToastManager& Manager(bool withCanvas = true) {
        if (withCanvas)
            GameObject::Create("Canvas").AddComponent<Canvas>();
        GameObject& object = GameObject::Create("ToastManager");
        object.SetActive(false);
        ToastManager& manager = object.AddComponent<ToastManager>();
        manager.toastPrefab = ToastTemplate();
        object.SetActive(true);
        return manager;
    }

    static float Alpha(const Handle<Toast>& toast) { return toast->canvasGroup->Alpha(); }
};

TEST_F(ToastTest, WithoutAManagerTheMessageIsLoggedAndNothingShows) {
    ToastManager::Show("你好");
    // One call leaves two lines: the lookup of the instance reports first, then Show adds the
    // message that was lost.
    EXPECT_EQ(Logged("[ToastManager] 场景中没有找到ToastManager实例！"), 1);
    EXPECT_EQ(Logged("[ToastManager] Instance为null，无法显示Toast消息: 你好"), 1);
}

TEST_F(ToastTest, ASceneWithoutACanvasGetsTheToastOverlay) {
    ToastManager& manager = Manager(false);
    GameObject* canvas = GameObject::Find("ToastCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->SortOrder(), 999);
    EXPECT_NE(canvas->GetComponent<CanvasScaler>(), nullptr);
    RectTransform& container = *canvas->FindChild("ToastContainer")->GetComponent<RectTransform>();
    // Anchored along the whole bottom edge of the canvas and raised 100 units above it.
    EXPECT_EQ(container.AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(container.AnchorMax(), (Vector2{1, 0}));
    EXPECT_EQ(container.AnchoredPosition(), (Vector2{0, 100}));
    EXPECT_TRUE(manager.Object().IsPersistent());
}

// An opened shop card or a panel added to the canvas after the manager came up would otherwise hide the toast.
TEST_F(ToastTest, AToastGoesOverWhatWasAddedToItsCanvasSince) {
    Manager();
    GameObject& canvas = *GameObject::Find("Canvas");
    GameObject& panel = GameObject::Create("LaterPanel", &canvas);
    // The later panel is the last child and would be drawn on top, so the container has to move
    // behind it in the order when a toast is shown.
    ToastManager::Show("金币不足");
    const GameObject& container = *canvas.FindChild("ToastContainer");
    EXPECT_GT(container.SiblingIndex(), panel.SiblingIndex());
}

// None waits for another, and none covers another: each rests above the ones still there.
TEST_F(ToastTest, ThreeToastsShowTogetherStackedAndGoAfterTheirTime) {
    ToastManager& manager = Manager();
    EXPECT_EQ(GameObject::Find("ToastCanvas"), nullptr);
    // An empty message is dropped without a toast and without a log line.
    ToastManager::Show("");
    EXPECT_TRUE(manager.ActiveToasts().empty());
    EXPECT_TRUE(lines.empty());

    manager.TestMultipleToasts();
    ASSERT_EQ(manager.ActiveToasts().size(), 3u);
    const Handle<Toast> first = manager.ActiveToasts()[0];
    EXPECT_EQ(first->messageText->GetText(), "测试Toast消息 1");
    // Before any frame has run, the toast sits 100 units below its resting place, from where it
    // slides up.
    EXPECT_EQ(first->Transform().AnchoredPosition(), (Vector2{0, -100}));
    EXPECT_FLOAT_EQ(first->background->GetColor().a, 0.8f);
    // Long enough for all three to finish sliding and fading in, and too short for any to start
    // fading out.
    run->Seconds(1);
    // Each one under the one before, so that the stack never climbs over what lies above the first.
    float lastBottom = 1000;
    for (const Handle<Toast>& toast : manager.ActiveToasts()) {
        const RectTransform& rect = toast->Transform();
        // The anchored position is that of the pivot. With a pivot of 0.5 and a height of 60, the
        // top edge lies 30 above it.
        const float top = rect.AnchoredPosition().y + rect.Rect().height * (1 - rect.Pivot().y);
        EXPECT_EQ(rect.AnchoredPosition().x, 0);
        EXPECT_LT(top, lastBottom) << toast->messageText->GetText();
        // Becomes the bottom edge of this toast. The next top must be strictly lower, so toasts
        // that merely touch fail too.
        lastBottom = top - rect.Rect().height;
        EXPECT_FLOAT_EQ(Alpha(toast), 1);
    }
    EXPECT_EQ(first->Transform().AnchoredPosition(), (Vector2{0, 0})) << "the first rests at the template's place";

    // Once they are gone the next one rests at the template's place again.
    run->Seconds(1.9f);
    EXPECT_TRUE(manager.ActiveToasts().empty());
    manager.TestToast();
    run->Seconds(1);
    ASSERT_EQ(manager.ActiveToasts().size(), 1u);
    EXPECT_EQ(manager.ActiveToasts()[0]->Transform().AnchoredPosition(), (Vector2{0, 0}));
    run->Seconds(2);
    EXPECT_TRUE(manager.ActiveToasts().empty());
    // The handle outlived its toast and now reads as empty.
    EXPECT_FALSE(first);
}

TEST_F(ToastTest, LosingFocusFreezesAToastAndTheGuardEndsOneFrozenTooLong) {
    ToastManager& manager = Manager();
    manager.ShowToast("冻结");
    const Handle<Toast> toast = manager.ActiveToasts()[0];
    run->Seconds(2.5f);  // Fading out.
    Application::SendFocus(false);
    // Taken partway through the fade, so that either a jump to the end or a restart would show as
    // a different alpha.
    const float frozen = Alpha(toast);
    EXPECT_LT(frozen, 1);
    EXPECT_TRUE(toast->IsPaused());
    run->Seconds(1);
    EXPECT_FLOAT_EQ(Alpha(toast), frozen);
    Application::SendFocus(true);
    EXPECT_FALSE(toast->IsPaused());
    run->Frames(3);
    EXPECT_LT(Alpha(toast), frozen);

    manager.ShowToast("太久");
    const Handle<Toast> second = manager.ActiveToasts().back();
    // Pausing freezes both the new toast and the first one, which is still fading, but the
    // manager's guard goes on counting.
    Application::SendPause(true);
    run->Seconds(4.9f);
    EXPECT_TRUE(second);
    // If each 0.1 s step takes seven frames instead of six, fifty steps last about 5.8 s; the 6.4
    // s run in all leave room for that.
    run->Seconds(1.5f);  // Each tenth of the guard's count waits whole frames.
    EXPECT_FALSE(second);
    EXPECT_EQ(Logged("[ToastManager] Toast超时(5秒)，强制销毁: Toast"), 2) << "the pause froze the first one too";
    EXPECT_TRUE(manager.ActiveToasts().empty());
}

TEST_F(ToastTest, AMissingTemplateOrToastIsReported) {
    ToastManager& manager = Manager();
    // A template that builds nothing is reported before any object is made; the next one builds an
    // object but gives it no Toast, which has a message of its own.
    manager.toastPrefab = {};
    manager.ShowToast("a");
    EXPECT_EQ(Logged("未设置Toast预制体"), 1);
    manager.toastPrefab = {"Plain", [](GameObject&) {}};
    manager.ShowToast("a");
    EXPECT_EQ(Logged("Toast预制体缺少Toast组件"), 1);
}

TEST_F(ToastTest, AToastViewWithNoStayFadesInAndStraightOut) {
    GameObject& object = GameObject::Create("View");
    object.SetActive(false);
    ToastView& view = object.AddComponent<ToastView>();
    view.canvasGroup = &object.AddComponent<CanvasGroup>();
    view.messageText = &object.AddComponent<Text>();
    object.SetActive(true);
    // The view hides its own object on waking, and Show switches it on again.
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(view.TotalDuration(), 2.6f);

    // The view destroys its object once it has faded out, so the last check needs a handle.
    const Handle<GameObject> handle(object);
    view.Show("一闪", 0);
    EXPECT_TRUE(object.ActiveSelf());
    run->Seconds(0.3f);
    EXPECT_NEAR(view.canvasGroup->Alpha(), 1, 0.05f);
    // The view rises 50 units while it fades in, over the same 0.3 s.
    EXPECT_NEAR(object.Transform().AnchoredPosition().y, 50, 3);
    // With no stay the fade-out follows directly, so the object is gone by 0.65 s, long before the
    // default total of 2.6 s.
    run->Seconds(0.35f);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace Reelplot::Testing
