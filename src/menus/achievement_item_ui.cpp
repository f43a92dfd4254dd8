/*
 * Fills one achievement row from a record and pays out its coins. Initialize copies the record and
 * the unlocked flag, and the button logic and the claim work on that copy, so without it they
 * return early. PlayUnlockAnimation later flips the flag on a living row and runs the button check
 * again. A claim changes the copy, the manager's record and the currency together, and takes all
 * three back if storing fails. Tweens and load callbacks hold handles, because the row can be
 * destroyed before they finish.
 */
#include "menus/achievement_item_ui.h"

#include "economy/currency_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/storage_manager.h"
#include "loading/load_manager.h"
#include "progress/achievement_manager.h"
#include "progress/chapter_manager.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/ui_manager.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

namespace Reelplot {

namespace {

constexpr float UnlockFadeSeconds = 0.3f;

/// The icon path without its extension and one leading slash, as the loaders take it.
std::string IconKey(std::string path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash. "/icons/star.png"
    // becomes "icons/star", while "/icons/v1.2/star" loses just its leading slash.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    if (path.starts_with('/'))
        path.erase(0, 1);
    return path;
}

void PutIcon(Image& image, const Sprite& sprite) {
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
}

// Searches the chapters in order for the id. The fixed text comes back both when no chapter
// matches and when there is no chapter manager.
std::string ChapterName(const std::string& chapterId) {
    if (ChapterManager* chapters = ChapterManager::Instance())
        for (const ChapterData& chapter : chapters->GetAllChapters())
            if (chapter.chapterId == chapterId)
                return chapter.chapterName;
    return "未知章节";
}

}  // namespace

void AchievementItemUI::Initialize(const AchievementData& achievement, bool unlocked) {
    achievementData = achievement;
    isUnlocked = unlocked;
    if (iconImage && !achievement.iconPath.empty())
        LoadIcon(achievement.iconPath);
    if (Text* chapter = chapterText.Get())
        chapter->SetText(ChapterName(achievement.chapterId));
    if (Text* title = titleText.Get())
        title->SetText(achievement.title);
    if (Text* description = descriptionText.Get())
        description->SetText(achievement.description);
    if (Image* lock = lockIcon.Get())
        lock->Object().SetActive(!unlocked);
    UpdateRewardButtonState();
}

// Tries a direct load first. If that gives nothing, it starts an asynchronous load and meanwhile
// looks for a built-in sprite, then a built-in texture; a picture that arrives later replaces the
// built-in one. The warning means that nothing could be shown at once, and the asynchronous load
// may still deliver.
void AchievementItemUI::LoadIcon(const std::string& iconPath) {
    const std::string path = IconKey(iconPath);
    LoadManager* loads = LoadManager::Instance();
    SpriteRef sprite = loads ? loads->Load<Sprite>(path) : nullptr;
    if (!sprite) {
        if (loads) {
            // The callback captures this handle instead of the row, so a load that ends after the
            // row is gone finds an empty handle and does nothing.
            const Handle<Image> icon = iconImage;
            loads->LoadAsync<Sprite>(path, [icon](SpriteRef loaded) {
                if (loaded && icon)
                    PutIcon(*icon, *loaded);
            });
        }
        sprite = BuiltInResources::LoadSprite(path);
        if (!sprite)
            sprite = BuiltInResources::LoadTextureAsSprite(path);
    }
    if (sprite && iconImage)
        PutIcon(*iconImage, *sprite);
    else if (!sprite)
        Engine::LogWarning("【成就图片加载】图标加载失败: {}", path);
}

void AchievementItemUI::UpdateRewardButtonState() {
    Button* button = rewardButton.Get();
    if (!button || !achievementData)
        return;
    // An unlocked, unclaimed achievement with 50 coins shows the button; one with 0 coins does
    // not, whatever its other state.
    const bool shown = isUnlocked && !achievementData->hasClaimedReward && achievementData->coinReward > 0;
    button->Object().SetActive(shown);
    if (!shown)
        return;
    if (Text* amount = coinAmountText.Get())
        amount->SetText(std::to_string(achievementData->coinReward));
    // This method runs again after an unlock or a refused claim. Without clearing first, each run
    // would add another listener and one click would call ClaimReward several times.
    button->onClick.RemoveAll();
    button->onClick.Add(this, &AchievementItemUI::ClaimReward);
}

void AchievementItemUI::ClaimReward() {
    AchievementManager* manager = AchievementManager::Instance();
    // Also stops a second click while the button is still shrinking, because the flag is set
    // before the animation starts.
    if (!achievementData || !isUnlocked || achievementData->hasClaimedReward)
        return;
    // The manager's record decides: a row built before a claim elsewhere must not pay a second time.
    if (manager && manager->HasClaimedReward(achievementData->achievementId)) {
        achievementData->hasClaimedReward = true;
        UpdateRewardButtonState();
        return;
    }
    // The claim and its coins are stored as one: a kill or a full disk between them must not leave a claim unpaid.
    const int coins = achievementData->coinReward;
    CurrencyManager* currency = CurrencyManager::Instance();
    // Read before the coins are added, since the undo below writes this balance back instead of
    // subtracting the reward.
    const int goldBefore = currency ? currency->GetCurrency("gold") : 0;
    StorageManager::BeginGroup();
    achievementData->hasClaimedReward = true;
    if (manager)
        manager->SaveAchievementRewardStatus(achievementData->achievementId);
    if (currency)
        currency->AddCurrency(coins, "gold");
    // On failure the row's flag, the manager's record and the balance all return to their earlier
    // state. The button is left showing with its listener, so the player can try again.
    if (!StorageManager::EndGroup()) {
        LogError("the claim of achievement {} was not stored and is undone", achievementData->achievementId);
        achievementData->hasClaimedReward = false;
        if (manager)
            manager->UndoRewardClaim(achievementData->achievementId);
        if (currency)
            currency->SetCurrency(goldBefore, "gold");
        if (UIManager* ui = UIManager::Instance())
            ui->ShowTip("存储空间不足，领取未完成");
        return;
    }
    if (UIManager* ui = UIManager::Instance())
        ui->ShowTip(fmt::format("获得 {} 金币!", coins));
    Button* button = rewardButton.Get();
    if (!button)
        return;
    RectTransform& rect = button->Object().Transform();
    const Handle<GameObject> shown(button->Object());
    // With the default 0.5 seconds the button grows to 1.2 times its size in 0.15 seconds and
    // shrinks to nothing in 0.35, and is then deactivated.
    MakeSequence()
        .Append(ScaleLocal(rect, {1.2f, 1.2f}, rewardAnimDuration * 0.3f))
        .Append(ScaleLocal(rect, {0, 0}, rewardAnimDuration * 0.7f))
        .OnComplete([shown] {
            if (shown)
                shown->SetActive(false);
        })
        .SetTarget(&rect);
}

void AchievementItemUI::PlayUnlockAnimation() {
    CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    KillTweensOf(group);
    const Handle<AchievementItemUI> self(this);
    // The flag, lock and button change between the two fades, while the row is fully transparent,
    // so the swap is not seen. IsUnlocked therefore turns true 0.3 seconds after the call, not at
    // once.
    MakeSequence()
        .Append(FadeAlpha(*group, 0, UnlockFadeSeconds))
        .AppendCallback([self] {
            if (!self)
                return;
            self->isUnlocked = true;
            if (Image* lock = self->lockIcon.Get())
                lock->Object().SetActive(false);
            self->UpdateRewardButtonState();
        })
        .Append(FadeAlpha(*group, 1, UnlockFadeSeconds))
        .SetTarget(group);
}

void AchievementItemUI::OnDestroy() {
    if (Button* button = rewardButton.Get()) {
        // Finds the claim animation through the target given to its sequence; the group's fades
        // below are found the same way. A sequence without SetTarget would not be stopped here.
        KillTweensOf(&button->Object().Transform());
        button->onClick.RemoveAll();
    }
    if (CanvasGroup* group = canvasGroup.Get())
        KillTweensOf(group);
}

}  // namespace Reelplot
