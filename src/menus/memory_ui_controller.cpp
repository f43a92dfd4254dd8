/*
 * Fills the memory panel from the memory manager and runs its fades and unlock notices. Opening
 * activates the panel root, starts a fade and hands the list view a sorted snapshot of the
 * unlocked chapters' records; closing switches off both the root and the controller's own object.
 * An unlock event takes the same loading path while the root is active. Panel fades share one
 * routine handle, so a new one stops the last, whereas a notice with a canvas group runs a routine
 * of its own.
 */
#include "menus/memory_ui_controller.h"

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "menus/memory_list_view.h"
#include "progress/chapter_manager.h"
#include "progress/memory_manager.h"

#include <algorithm>
#include <vector>

namespace Reelplot {

namespace {

constexpr float NoticeFadeSeconds = 0.5f;
constexpr float NoticeShownSeconds = 3;
constexpr float NoticeWithoutFadeSeconds = 5;
constexpr float DeactivateDelaySeconds = 0.1f;

// Within one chapter an unlocked "b" comes before a locked "a", because the lock state is compared
// ahead of the name.
bool ComesBefore(const MemoryDisplayData& a, const MemoryDisplayData& b) {
    if (a.chapterId != b.chapterId)
        return a.chapterId < b.chapterId;
    if (a.isUnlocked != b.isUnlocked)
        return a.isUnlocked;
    return a.memoryName < b.memoryName;
}

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

}  // namespace

void MemoryUIController::Awake() {
    memoryManager = MemoryManager::Instance();
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &MemoryUIController::CloseMemoryUI);
    SetShown(memorySystemRoot, false);
}

void MemoryUIController::OnEnable() {
    if (MemoryManager* manager = memoryManager.Get())
        manager->OnMemoryUnlocked.Add(this, &MemoryUIController::HandleMemoryUnlocked);
}

void MemoryUIController::OnDisable() {
    if (MemoryManager* manager = memoryManager.Get())
        manager->OnMemoryUnlocked.RemoveAllOf(this);
}

bool MemoryUIController::IsScreenActive() {
    return Object().ActiveSelf();
}

void MemoryUIController::SetScreenActive(bool active) {
    Object().SetActive(active);
}

void MemoryUIController::Initialize() {
    if (isInitialized)
        return;
    if (Text* title = titleText.Get())
        title->SetText("回忆收藏集");
    SetShown(loadingIndicator, false);
    SetShown(emptyStateMessage, false);
    isInitialized = true;
}

void MemoryUIController::StopRunningFade() {
    // Stopping a closing fade also cancels the deactivation queued behind it, so a panel reopened
    // in the middle of that fade stays up.
    if (runningFade)
        StopRoutine(runningFade);
    runningFade = {};
}

void MemoryUIController::OpenMemoryUI() {
    if (!isInitialized)
        Initialize();
    if (GameObject* root = memorySystemRoot.Get()) {
        root->SetActive(true);
        if (CanvasGroup* group = root->GetComponent<CanvasGroup>()) {
            StopRunningFade();
            runningFade = StartRoutine(FadeCanvasGroup(group, 0, 1, fadeInDuration));
        }
    }
    LoadCurrentChapterMemories();
}

void MemoryUIController::CloseMemoryUI() {
    GameObject* root = memorySystemRoot.Get();
    if (!root)
        return;
    if (CanvasGroup* group = root->GetComponent<CanvasGroup>()) {
        StopRunningFade();
        runningFade = StartRoutine(FadeCanvasGroupAndDeactivate(group, 1, 0, fadeOutDuration));
        return;
    }
    // Without a canvas group there is nothing to fade: the root goes at once and the controller's
    // own object follows after the short delay.
    root->SetActive(false);
    StartRoutine(DisableAfterDelay(DeactivateDelaySeconds));
}

void MemoryUIController::LoadCurrentChapterMemories() {
    MemoryListView* list = memoryListView.Get();
    if (!list)
        return;
    SetShown(loadingIndicator, true);
    // Awake may have run before the manager existed or was ready, so the handle is fetched again
    // here and the manager initialized on demand.
    if (!memoryManager || !memoryManager->IsInitialized()) {
        Engine::LogWarning("回忆管理器未初始化，正在尝试初始化...");
        memoryManager = MemoryManager::Instance();
        if (memoryManager && !memoryManager->IsInitialized())
            memoryManager->InitializeMemorySystem();
    }
    MemoryManager* manager = memoryManager.Get();
    if (!manager || manager->GetAllMemories().Empty()) {
        Engine::LogWarning("没有找到任何章节的回忆数据");
        SetShown(emptyStateMessage, true);
        SetShown(loadingIndicator, false);
        return;
    }
    ChapterManager* chapters = ChapterManager::Instance();
    const bool listLocked = Launch().development;
    std::vector<MemoryDisplayData> shown;
    for (const auto& [chapterId, memories] : manager->GetAllMemories()) {
        // A record whose chapter cannot be looked up is dropped like one of a locked chapter; with
        // no chapter manager the result is an empty list.
        const ChapterData* chapter = chapters ? chapters->GetChapter(chapterId) : nullptr;
        if (!chapter || chapter->isLocked)
            continue;
        for (const auto& [memoryId, memory] : memories) {
            // Locked memories are listed only in a development launch.
            if (!memory.isUnlocked && !listLocked)
                continue;
            shown.push_back({memory.memoryId, memory.chapterId, chapter->chapterName, memory.memoryName,
                             memory.description, memory.thumbnailPath, memory.isUnlocked});
        }
    }
    // Stable, as equal records keep the manager's order.
    std::stable_sort(shown.begin(), shown.end(), ComesBefore);
    // The vector is local, so the pointer is good only for the duration of this call.
    list->SetMemoriesData(&shown);
    SetShown(loadingIndicator, false);
    // Set in both directions, so a message left from an earlier empty load disappears once there
    // is something to list.
    SetShown(emptyStateMessage, shown.empty());
}

void MemoryUIController::HandleMemoryUnlocked(std::string /*chapterId*/, std::string memoryId) {
    ShowMemoryUnlockedNotification(memoryId);
    if (memorySystemRoot && memorySystemRoot->ActiveSelf())
        LoadCurrentChapterMemories();
}

void MemoryUIController::ShowMemoryUnlockedNotification(const std::string& memoryId) {
    RectTransform* container = notificationContainer.Get();
    if (!notificationTemplate || !container)
        return;
    // The player reads the memory's name; its id only stands in for a memory without one.
    std::string shownName = memoryId;
    if (const MemoryData* memory = memoryManager ? memoryManager->GetMemoryData(memoryId) : nullptr;
        memory && !memory->memoryName.empty())
        shownName = memory->memoryName;
    GameObject& notice = Instantiate(notificationTemplate, &container->Object());
    if (Text* text = notice.GetComponentInChildren<Text>(true))
        text->SetText("已解锁新回忆：" + shownName);
    // With a canvas group the notice lasts about 4 seconds (0.5 in, 3 shown, 0.5 out) and the
    // routine destroys it; otherwise a timed destroy removes it after 5.
    if (CanvasGroup* group = notice.GetComponent<CanvasGroup>())
        StartRoutine(NotificationSequence(group, notice));
    else
        Destroy(&notice, NoticeWithoutFadeSeconds);
}

// Moves the alpha along the curve, testing the handle again after each frame because the group can
// be destroyed during the wait. Fading 1 to 0 over 0.2 s, at 0.05 s t is 0.25, the default curve
// gives 0.15625 and the alpha is 0.84375. A duration of zero skips the loop, and with it the
// division, and goes straight to the end value.
Routine MemoryUIController::FadeCanvasGroup(Handle<CanvasGroup> group, float startAlpha, float endAlpha,
                                            float duration) {
    if (!group)
        co_return;
    group->SetAlpha(startAlpha);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        if (!group)
            co_return;
        elapsed += Time().deltaTime;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float a = std::clamp(fadeCurve ? fadeCurve(t) : t, 0.0f, 1.0f);
        group->SetAlpha(startAlpha + a * (endAlpha - startAlpha));
    }
    // Lands exactly on the end value, whatever the curve returned for the last frame.
    group->SetAlpha(endAlpha);
}

Routine MemoryUIController::FadeCanvasGroupAndDeactivate(Handle<CanvasGroup> group, float startAlpha, float endAlpha,
                                                         float duration) {
    // If the group dies during the fade, the inner routine ends early and the two deactivations
    // still follow.
    co_await FadeCanvasGroup(group, startAlpha, endAlpha, duration);
    SetShown(memorySystemRoot, false);
    Object().SetActive(false);
}

Routine MemoryUIController::DisableAfterDelay(float delay) {
    co_await WaitSeconds(delay);
    Object().SetActive(false);
}

Routine MemoryUIController::NotificationSequence(Handle<CanvasGroup> group, Handle<GameObject> notification) {
    co_await FadeCanvasGroup(group, 0, 1, NoticeFadeSeconds);
    co_await WaitSeconds(NoticeShownSeconds);
    co_await FadeCanvasGroup(group, 1, 0, NoticeFadeSeconds);
    // The notice may have been destroyed from elsewhere during the waits.
    if (notification)
        Destroy(notification.Get());
}

}  // namespace Reelplot
