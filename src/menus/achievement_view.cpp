/*
 * Lists achievements as rows in a panel that scales in and out. Show refills the chapter dropdown,
 * rebuilds the rows and starts the opening tween, and a change of the dropdown rebuilds the rows
 * again. The chosen chapter id outlives a hide, so the next showing starts with the same filter.
 * An unlock event does not rebuild anything: it animates the row found by id and refreshes the
 * completion rate.
 */
#include "menus/achievement_view.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "menus/achievement_item_ui.h"
#include "progress/achievement_manager.h"
#include "progress/chapter_manager.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

#include <cmath>

namespace Reelplot {

namespace {

// Gives an empty span when there is no chapter manager, so callers can loop or check the size
// without a null test. The span does not own the chapters.
std::span<ChapterData> AllChapters() {
    ChapterManager* chapters = ChapterManager::Instance();
    return chapters ? chapters->GetAllChapters() : std::span<ChapterData>();
}

}  // namespace

void AchievementView::Awake() {
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &AchievementView::Hide);
    if (Dropdown* filter = chapterFilter.Get())
        filter->onValueChanged.Add(this, &AchievementView::OnChapterFilterChanged);
    if (GameObject* panel = rootPanel.Get())
        panel->SetActive(false);
    if (AchievementManager* manager = AchievementManager::Instance()) {
        manager->OnAchievementUnlocked.Add(this, &AchievementView::OnAchievementUnlocked);
        subscribed = true;
    }
}

void AchievementView::OnDestroy() {
    if (AchievementManager* manager = AchievementManager::Instance(); manager && subscribed)
        manager->OnAchievementUnlocked.Remove(this, &AchievementView::OnAchievementUnlocked);
    subscribed = false;
}

void AchievementView::Show() {
    GameObject* panel = rootPanel.Get();
    if (!panel)
        return;
    UpdateChapterFilter();
    LoadAchievements();
    panel->SetActive(true);
    RectTransform& rect = panel->Transform();
    // Without this, a hide still in progress would go on shrinking the panel and deactivate it
    // just after it was shown.
    KillTweensOf(&rect);
    rect.SetLocalScale({0, 0});
    ScaleLocal(rect, {1, 1}, showDuration).SetEase(showEase);
}

void AchievementView::Hide() {
    GameObject* panel = rootPanel.Get();
    if (!panel)
        return;
    RectTransform& rect = panel->Transform();
    KillTweensOf(&rect);
    const Handle<GameObject> shown(panel);
    // The panel stays active until the shrink ends, since deactivating it at once would hide the
    // animation.
    ScaleLocal(rect, {0, 0}, hideDuration).SetEase(hideEase).OnComplete([shown] {
        if (shown)
            shown->SetActive(false);
    });
}

void AchievementView::UpdateChapterFilter() {
    Dropdown* filter = chapterFilter.Get();
    if (!filter)
        return;
    filter->ClearOptions();
    std::vector<std::string> options{"全部章节"};
    int shown = 0;
    for (const ChapterData& chapter : AllChapters()) {
        // The size is read before the chapter is added, so it equals the position the chapter is
        // about to get: 1 for the first chapter, as 0 is the entry for all chapters.
        if (chapter.chapterId == currentChapterId)
            shown = static_cast<int>(options.size());
        options.push_back(chapter.chapterName);
    }
    filter->AddOptions(options);
    // The caption names the filter kept from the last showing.
    filter->SetValueWithoutNotify(shown);
    filter->RefreshShownValue();
}

void AchievementView::OnChapterFilterChanged(int index) {
    if (index == 0) {
        currentChapterId.clear();
    } else {
        const std::span<ChapterData> chapters = AllChapters();
        // Dropdown positions are one ahead of the chapter list. With three chapters, 3 selects the
        // last one and 4 is ignored, leaving filter and rows as they were. The test for less than
        // 1 comes first because a negative number would become huge in the cast.
        if (index < 1 || static_cast<std::size_t>(index - 1) >= chapters.size())
            return;
        currentChapterId = chapters[static_cast<std::size_t>(index - 1)].chapterId;
    }
    LoadAchievements();
}

// Destroys the previous rows and forgets their handles before building new ones. Rows that are
// already gone are skipped.
void AchievementView::LoadAchievements() {
    for (auto& [id, row] : achievementItems)
        if (row)
            Destroy(row.Get());
    achievementItems.clear();
    if (AchievementManager* manager = AchievementManager::Instance()) {
        // A copy: a row's claim may reach the manager, whose list is not to change under the loop.
        const std::vector<AchievementData> achievements = manager->GetAchievements();
        for (const AchievementData& achievement : achievements)
            if (currentChapterId.empty() || achievement.chapterId == currentChapterId)
                CreateAchievementItem(achievement);
    }
    UpdateStatistics();
}

void AchievementView::CreateAchievementItem(const AchievementData& achievement) {
    RectTransform* container = achievementContainer.Get();
    AchievementManager* manager = AchievementManager::Instance();
    if (!achievementItemTemplate || !container || !manager)
        return;
    GameObject& row = Instantiate(achievementItemTemplate, &container->Object());
    if (AchievementItemUI* item = row.GetComponent<AchievementItemUI>())
        item->Initialize(achievement, manager->IsAchievementUnlocked(achievement.achievementId));
    // Relies on unique ids: a second row with the same id would take the first one's place here,
    // and the next rebuild would no longer destroy the first.
    achievementItems[achievement.achievementId] = row;
}

void AchievementView::UpdateStatistics() {
    Text* text = completionRateText.Get();
    AchievementManager* manager = AchievementManager::Instance();
    if (!text || !manager)
        return;
    // The rate is a fraction and is rounded to the nearest whole percent, so 0.666 shows as 67.
    const long percent = std::lround(static_cast<double>(manager->GetCompletionRate()) * 100);
    text->SetText(fmt::format("完成率: {}%", percent));
}

void AchievementView::OnAchievementUnlocked(std::string achievementId) {
    // An achievement outside the current filter has no row here, so its unlock changes just the
    // rate.
    if (auto found = achievementItems.find(achievementId); found != achievementItems.end() && found->second)
        if (AchievementItemUI* item = found->second->GetComponent<AchievementItemUI>())
            item->PlayUnlockAnimation();
    UpdateStatistics();
}

}  // namespace Reelplot
