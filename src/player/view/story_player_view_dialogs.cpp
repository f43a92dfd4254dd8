// The screen's side of the dialogue box, the AI thinking notice and the AI text input: creating, replacing, hiding
// and destroying them.
#include "engine/scene/scene.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "foundation/log_manager.h"
#include "player/view/dialog_popup.h"
#include "player/view/notification_popup.h"
#include "player/view/simple_text_input_dialog.h"
#include "player/view/story_player_view.h"
#include "player/view/tip_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace Reelplot {

namespace {

/// How long a hidden box fades before it is destroyed; the box's own fade-out is as long by default.
constexpr float DialogDestroyDelaySeconds = 0.3f;
/// A thinking notice made from the template goes this long after it was hidden.
constexpr float ThinkingNoticeDestroyDelaySeconds = 0.2f;

/// The notices and the tip run fades of their own, which must reach their end.
bool RunsOwnAnimations(const GameObject& object) {
    // Either component on the object is enough to exempt it.
    return object.GetComponent<NotificationPopup>() || object.GetComponent<TipView>();
}

// Walks the object and its children depth first. A tween is registered against the thing it
// animates, so the transform and the components are each asked to drop theirs; stopping by game
// object alone is not what this does.
void KillTweensOfSubtree(GameObject& root) {
    // The return comes before the children are visited, so everything below a notice or a tip is
    // spared along with it.
    if (RunsOwnAnimations(root))
        return;
    KillTweensOf(&root.Transform());
    for (Component* component : root.GetComponents<Component>())
        KillTweensOf(component);
    for (int index = 0; index < root.ChildCount(); ++index)
        KillTweensOfSubtree(root.Child(index));
}

}  // namespace

// ---- The dialogue box ----

void StoryPlayerView::ShowDialogPopup(const std::string& text, const std::string& audioPath,
                                      std::function<void()> onDialogClick, std::function<void()> onDialogComplete,
                                      std::function<void()> onDialogTypingComplete, const std::string& speaker) {
    // The previous box goes first, even if the checks below then fail, so a failed call leaves no
    // box current. The old one may still be fading while the new one is built: its delayed
    // destruction holds a handle of its own and does not read currentDialogPopup.
    HideDialogPopup();
    if (!dialogPopupPrefab || !dialogPopupParent) {
        LogManager::Error(LogTag::UI,
                          "[DialogPopupDebug] prefab或parent缺失，无法实例化对话框。prefabNull={0}, parentNull={1}",
                          !dialogPopupPrefab, !dialogPopupParent);
        LogManager::LogError("dialogPopupPrefab或dialogPopupParent未设置", LogTag::UI);
        return;
    }
    // A box created under a switched-off parent would stay off screen however active it is itself,
    // so the parent chain is put right before anything is instantiated.
    EnsureDialogParentActive();
    GameObject& instance = Instantiate(dialogPopupPrefab, &dialogPopupParent->Object());
    currentDialogPopup = instance.GetComponent<DialogPopup>();
    if (!currentDialogPopup) {
        LogManager::LogError("DialogPopup组件未找到", LogTag::UI);
        return;
    }
    instance.SetActive(true);
    Canvas::ForceUpdateCanvases();
    DialogPopup& box = *currentDialogPopup;
    box.ResetState();
    // A fresh box has no listeners: each callback is attached exactly once.
    if (onDialogClick)
        box.OnClick.Add(this, std::move(onDialogClick));
    if (onDialogComplete)
        box.OnDialogComplete.Add(this, std::move(onDialogComplete));
    if (onDialogTypingComplete)
        box.OnTypingComplete.Add(this, std::move(onDialogTypingComplete));
    // These two are attached for every box, whatever callbacks the caller passed. All listeners go
    // on after ResetState and before Show, so an event raised while Show is still running is not
    // missed.
    box.OnSegmentComplete.Add(this, &StoryPlayerView::OnDialogSegmentComplete);
    box.OnAllSegmentsComplete.Add(this, &StoryPlayerView::OnDialogAllSegmentsComplete);
    box.Show(text, audioPath, speaker);
    Canvas::ForceUpdateCanvases();
    // The check gets a handle and not a pointer, because the box can be replaced or destroyed
    // before the next frame.
    StartRoutine(CheckDialogDisplayAfterShow(Handle<GameObject>(&instance)));
}

// Makes the parent of the box able to display: its own active flag first, then its ancestors, then
// the canvas and canvas group found from it upwards. Without a parent it does nothing.
void StoryPlayerView::EnsureDialogParentActive() {
    RectTransform* parent = dialogPopupParent.Get();
    if (!parent)
        return;
    GameObject& object = parent->Object();
    if (!object.ActiveSelf())
        object.SetActive(true);
    // The parent's own flag is on by now, so still being inactive in the hierarchy means that some
    // ancestor is off. With the root and a panel below it both off, the list is filled as panel,
    // root and then run backwards: root, panel.
    if (!object.ActiveInHierarchy()) {
        std::vector<GameObject*> inactive;
        for (GameObject* step = &object; step; step = step->Parent())
            if (!step->ActiveSelf())
                inactive.push_back(step);
        // From the root down, so that each activation reaches the objects below it.
        for (auto it = inactive.rbegin(); it != inactive.rend(); ++it)
            (*it)->SetActive(true);
    }
    if (Canvas* canvas = object.GetComponentInParent<Canvas>(true)) {
        if (!canvas->Object().ActiveSelf())
            canvas->Object().SetActive(true);
        if (!canvas->IsEnabled())
            canvas->SetEnabled(true);
    } else {
        LogManager::LogWarning("[DialogPopupDebug] 未找到Canvas组件", LogTag::UI);
    }
    // Only an alpha under 0.01 counts as hidden: 0.005 is raised to 1, while a group at 0.4 in the
    // middle of a fade keeps its value.
    if (CanvasGroup* group = object.GetComponentInParent<CanvasGroup>(true)) {
        if (group->Alpha() < 0.01f)
            group->SetAlpha(1);
        if (!group->Interactable())
            group->SetInteractable(true);
        if (!group->BlocksRaycasts())
            group->SetBlocksRaycasts(true);
    }
}

// Purely diagnostic: it looks at the box one frame after Show and logs what is absent, changing
// nothing. The component and canvas checks need a live object, hence the early exits before them.
Routine StoryPlayerView::CheckDialogDisplayAfterShow(Handle<GameObject> dialogObj) {
    co_await NextFrame();
    GameObject* object = dialogObj.Get();
    if (!object) {
        LogManager::LogWarning("[DialogPopupDebug] CheckDialogDisplayAfterShow -> dialogObj为null", LogTag::UI);
        co_return;
    }
    if (!object->GetComponent<DialogPopup>()) {
        LogManager::LogWarning("[DialogPopupDebug] CheckDialogDisplayAfterShow -> DialogPopup组件为null", LogTag::UI);
        co_return;
    }
    if (!object->GetComponent<CanvasGroup>())
        LogManager::LogWarning("[DialogPopupDebug] CheckDialogDisplayAfterShow -> CanvasGroup为null", LogTag::UI);
    if (!object->GetComponentInParent<Canvas>(true))
        LogManager::LogWarning("[DialogPopupDebug] CheckDialogDisplayAfterShow -> 未找到Canvas", LogTag::UI);
}

// Starts the fade and schedules the destruction, then lets go of the box at once. From here on the
// screen counts as having no box, although the object lives on for the length of the fade. Calling
// it with no box is harmless, which ShowDialogPopup and the clean-up methods rely on.
void StoryPlayerView::HideDialogPopup() {
    DialogPopup* box = currentDialogPopup.Get();
    if (!box)
        return;
    try {
        box->Hide();
        if (Object().ActiveSelf())
            StartRoutine(DelayedDestroyDialogPopup(Handle<GameObject>(&box->Object())));
    } catch (const std::exception& failure) {
        // With the hide failed there is no fade to wait for, so the box is destroyed directly. The
        // handle is read again because the box may have gone while Hide was running.
        LogManager::LogError(std::string("隐藏对话框时发生错误: ") + failure.what(), LogTag::UI);
        if (DialogPopup* still = currentDialogPopup.Get())
            Destroy(&still->Object());
    }
    currentDialogPopup = nullptr;
}

// Takes its own handle, since currentDialogPopup is already null or points to a newer box by the
// time the wait ends.
Routine StoryPlayerView::DelayedDestroyDialogPopup(Handle<GameObject> dialogObj) {
    if (!dialogObj)
        co_return;
    co_await WaitSeconds(DialogDestroyDelaySeconds);
    // ForceCleanupAllDialogs may have destroyed the box during the wait; the handle is then empty
    // and nothing is left to do.
    if (GameObject* object = dialogObj.Get())
        Destroy(object);
}

void StoryPlayerView::OnDialogSegmentComplete() {}

// Passes the event of whichever box is current on to the screen's own event, so a listener there
// can stay attached while boxes come and go.
void StoryPlayerView::OnDialogAllSegmentsComplete() {
    if (OnDialogAllSegmentsCompletePublic.HasListeners())
        OnDialogAllSegmentsCompletePublic.Raise();
}

// The clean-up without waiting, used when the screen is disabled or destroyed. The current box and
// notice are hidden the normal way first, which clears the fields that refer to them; then the
// boxes still found are destroyed immediately instead of after their fade, and last the screen's
// own tweens are stopped.
void StoryPlayerView::ForceCleanupAllDialogs() {
    HideDialogPopup();
    // Copied before the hide, because HideAIThinkingPopup empties the field and the notice could
    // not be reached afterwards.
    const Handle<NotificationPopup> thinking = currentAiThinkingPopup;
    HideAIThinkingPopup();
    // Its fade-out may be cut short by a clean-up elsewhere; the notice goes at once instead.
    if (NotificationPopup* notice = thinking.Get())
        HideThinkingNoticeAtOnce(*notice);
    for (DialogPopup* box : FindObjectsOfType<DialogPopup>()) {
        // The list was gathered before the first destruction, so an entry may have died along with
        // an earlier one.
        if (!box || !box->IsAlive())
            continue;
        // Caught per box, so that one failing box does not keep the rest from being removed.
        try {
            box->Hide();
            DestroyImmediate(&box->Object());
        } catch (const std::exception& failure) {
            LogManager::LogError(std::string("强制清理对话框时发生错误: ") + failure.what(), LogTag::UI);
        }
    }
    KillOwnTweens();
}

void StoryPlayerView::KillOwnTweens() {
    // Only the screen's own animations stop: other screens' panels, and the notices' fades, must still reach their
    // end, or they stay up half faded.
    KillTweensOfSubtree(Object());
}

// Blanks the notice without a fade. The part to blank is its panel, or the notice's own object if
// it has no separate panel.
void StoryPlayerView::HideThinkingNoticeAtOnce(NotificationPopup& notice) {
    GameObject* panel = notice.popupPanel ? notice.popupPanel.Get() : &notice.Object();
    if (CanvasGroup* group = panel->GetComponent<CanvasGroup>()) {
        // The running fade has to stop before the alpha is set, or its next step would write over
        // the zero.
        KillTweensOf(group);
        group->SetAlpha(0);
    }
    // Only a separate panel is switched off. Where the panel is the notice itself, the object
    // stays active and the zero alpha alone hides it.
    if (panel != &notice.Object())
        panel->SetActive(false);
}

// ---- The AI thinking notice ----

NotificationPopup* StoryPlayerView::ResolveAIThinkingPopup() {
    // The sources are tried in order: the scene notice remembered from earlier, one found under
    // the parent, then a copy of the template. The flag is true only for the last, and it decides
    // whether hiding also destroys; a notice belonging to the scene is kept and reused.
    isRuntimeCreatedAiThinkingPopup = false;
    if (aiThinkingPopupInScene)
        return aiThinkingPopupInScene.Get();
    RectTransform* parent = aiThinkingPopupParent ? aiThinkingPopupParent.Get() : dialogPopupParent.Get();
    if (parent) {
        // A notice made from the template and hidden is on its way out: taken for the scene's own, it would vanish
        // while it shows.
        std::erase_if(retiringAiThinkingPopups, [](const Handle<NotificationPopup>& notice) { return !notice; });
        // Inactive children are searched too, so a scene notice that is switched off is still
        // found.
        for (NotificationPopup* found : parent->Object().GetComponentsInChildren<NotificationPopup>(true)) {
            if (std::ranges::find(retiringAiThinkingPopups, Handle<NotificationPopup>(found)) !=
                retiringAiThinkingPopups.end())
                continue;
            aiThinkingPopupInScene = found;
            return found;
        }
    }
    if (!aiThinkingPopupPrefab) {
        LogManager::LogWarning("[AIThinkingPopup] 未找到场景弹窗且aiThinkingPopupPrefab未设置，跳过显示", LogTag::UI);
        return nullptr;
    }
    if (!parent) {
        LogManager::LogWarning("[AIThinkingPopup] 父节点未设置，跳过显示", LogTag::UI);
        return nullptr;
    }
    GameObject& instance = Instantiate(aiThinkingPopupPrefab, &parent->Object());
    if (NotificationPopup* notice = instance.GetComponent<NotificationPopup>()) {
        isRuntimeCreatedAiThinkingPopup = true;
        return notice;
    }
    LogManager::LogError("[AIThinkingPopup] 预制体缺少NotificationPopup组件", LogTag::UI);
    // A copy without the component is of no use and would otherwise stay under the parent, one
    // more for each attempt.
    Destroy(&instance);
    return nullptr;
}

void StoryPlayerView::ShowAIThinkingPopup(const std::string& message) {
    // Must come before the resolve: ResolveAIThinkingPopup resets the flag that tells this hide
    // whether the old notice is a copy to be destroyed.
    HideAIThinkingPopup();
    currentAiThinkingPopup = ResolveAIThinkingPopup();
    NotificationPopup* notice = currentAiThinkingPopup.Get();
    if (!notice)
        return;
    notice->Object().SetActive(true);
    notice->ShowThinkingNotification(message);
}

void StoryPlayerView::HideAIThinkingPopup() {
    NotificationPopup* notice = currentAiThinkingPopup.Get();
    if (!notice)
        return;
    // Cleared before the notice is told to hide, so a nested call finds nothing current and
    // returns.
    currentAiThinkingPopup = nullptr;
    notice->HideThinkingNotification();
    if (isRuntimeCreatedAiThinkingPopup) {
        // The copy remains a child of the parent for another 0.2 seconds. Listing it here is what
        // makes ResolveAIThinkingPopup pass over it if a new notice is asked for in that time.
        retiringAiThinkingPopups.emplace_back(notice);
        Destroy(&notice->Object(), ThinkingNoticeDestroyDelaySeconds);
    }
    isRuntimeCreatedAiThinkingPopup = false;
}

// ---- The AI text input ----

Handle<SimpleTextInputDialog>
StoryPlayerView::ShowAIInputDialog(const std::string& title, const std::string& placeholder,
                                   const std::string& defaultValue, std::function<void(std::string)> onConfirm,
                                   std::function<void()> onCancel, const std::string& characterId) {
    // Falls back to the parent of the dialogue box; with neither set, the dialog is given a null
    // parent.
    RectTransform* parent = aiInputDialogParent ? aiInputDialogParent.Get() : dialogPopupParent.Get();
    return SimpleTextInputDialog::Show(title, placeholder, defaultValue, std::move(onConfirm), std::move(onCancel),
                                       aiInputDialogPrefab, parent ? Handle<GameObject>(&parent->Object()) : nullptr,
                                       characterId);
}

}  // namespace Reelplot
