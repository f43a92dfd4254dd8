/*
 * Reacts to a tile's selection event: the chapter is recorded as selected, then entered, offered
 * for an ad unlock, or unlocked and entered. Entry plays a grow-and-fade on the tile, and the
 * tween's completion calls FinishChapterSelectAnimation, which restores the tile before asking
 * ChapterManager to load the chapter. The isAnimating flag is raised when the tile starts to move
 * and lowered in that finish step, so selections arriving in between are ignored.
 */
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "foundation/log_manager.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"
#include "progress/chapter_manager.h"

namespace Reelplot {

void ChapterSelectController::OnChapterSelected(ChapterData chapter) {
    if (isAnimating)
        return;
    // Selection comes before the gates, so a chapter that stays locked is still highlighted and
    // named on the screen.
    Select(chapter);
    ChapterManager* chapters = ChapterManager::Instance();
    if (!chapters)
        return;
    // Ask about the manager's own record: the tile's copy may predate an unlock.
    const ChapterData* listed = chapters->GetChapter(chapter.chapterId);
    const ChapterData& current = listed ? *listed : chapter;
    if (chapters->IsChapterEnterableForStory(&current)) {
        PlayChapterSelectAnimation(chapter);
        return;
    }
    // Tested before the ordinary unlock, so a chapter that qualifies for both gets the ad offer.
    if (chapters->ShouldShowChapterWatchAdOffer(&current)) {
        if (ChapterItemController* item = FindChapterItem(chapter.chapterId))
            item->OfferRewardAdUnlock();
        return;
    }
    if (current.isLocked && chapters->CanUnlockChapter(chapter.chapterId)) {
        chapters->UnlockChapter(chapter.chapterId);
        // The average covers unlocked chapters only, so an unlock changes it: 1.0 and 0.5 give
        // 75%, and a newcomer at 0 lowers that to 50%.
        UpdateTotalProgress();
        PlayChapterSelectAnimation(chapter);
    }
}

void ChapterSelectController::PlayChapterSelectAnimation(const ChapterData& chapter) {
    if (Mixer().ListenerVolume() < 0.1f)
        RestoreListenerVolume();
    if (Engine::AudioSource* source = audioSource.Get(); source && chapterSelectSound)
        source->PlayOneShot(chapterSelectSound);

    // The lookup precedes isAnimating; returning with the flag raised would block later
    // selections, since no tween would lower it.
    ChapterItemController* item = FindChapterItem(chapter.chapterId);
    if (!item) {
        LogManager::LogError("【排查二次播放】未找到对应的章节项：" + chapter.chapterId);
        return;
    }
    isAnimating = true;
    // The mask is off while the tile grows past its normal bounds, and the finish step turns it on
    // again.
    if (Engine::Mask* mask = containerMask.Get())
        mask->SetEnabled(false);

    Engine::RectTransform& rect = item->Transform();
    const Vector2 scale = rect.LocalScale();
    Engine::CanvasGroup* group = item->GetComponent<Engine::CanvasGroup>();
    const float alpha = group ? group->Alpha() : 1.0f;
    const Vector2 pivot = rect.Pivot();
    // Scaling works about the pivot, so a centred pivot makes the tile grow evenly on all sides.
    SetPivotKeepingPosition(&rect, {0.5f, 0.5f});
    if (!group) {
        group = &item->Object().AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(alpha);
    }

    const float duration = animationDuration * 0.5f;
    const Handle<Engine::RectTransform> rectHandle = rect;
    const Handle<Engine::CanvasGroup> groupHandle = group;
    const Vector2 grown{scale.x * scaleMultiplier, scale.y * scaleMultiplier};
    Tween grow = TweenTo<Vector2>(
        rectHandle, [rectHandle] { return rectHandle->LocalScale(); },
        [rectHandle](Vector2 value) { rectHandle->SetLocalScale(value); }, grown, duration);
    grow.SetEase(scaleEase);
    Tween fade = TweenTo<float>(
        groupHandle, [groupHandle] { return groupHandle->Alpha(); },
        [groupHandle](float value) { groupHandle->SetAlpha(value); }, selectedFadeAlpha, duration);
    fade.SetEase(fadeEase);

    // The tile may be destroyed and the `chapter` reference may end before the tween does, hence a
    // handle and a copied id.
    const Handle<ChapterItemController> tile = item;
    const std::string chapterId = chapter.chapterId;
    Tween sequence = MakeSequence();
    sequence.Append(grow).Join(fade).SetTarget(this).OnComplete(
        WhileAlive(this, [this, chapterId, tile, scale, alpha, pivot] {
            FinishChapterSelectAnimation(chapterId, tile, scale, alpha, pivot);
        }));
}

void ChapterSelectController::FinishChapterSelectAnimation(std::string chapterId, Handle<ChapterItemController> item,
                                                           Vector2 scale, float alpha, Vector2 pivot) {
    if (item) {
        // Scale is restored before the pivot because SetPivotKeepingPosition multiplies its shift
        // by the current scale; only at the original scale does this shift cancel the first one.
        item->Transform().SetLocalScale(scale);
        if (Engine::CanvasGroup* group = item->GetComponent<Engine::CanvasGroup>())
            group->SetAlpha(alpha);
        SetPivotKeepingPosition(&item->Transform(), pivot);
    }
    if (Engine::Mask* mask = containerMask.Get())
        mask->SetEnabled(true);
    isAnimating = false;
    if (Engine::AudioSource* music = backgroundMusicSource.Get(); music && music->IsPlaying())
        StartRoutine(FadeOutBackgroundMusic(false));

    GameObject* story = storyPlayer.Get();
    if (!story) {
        LogManager::LogError("【排查二次播放】StoryPlayer引用丢失");
        return;
    }
    // Remembered so that a refused entry hides the story only if this call showed it.
    const bool storyWasActive = story->ActiveSelf();
    story->SetActive(true);
    ChapterManager* chapters = ChapterManager::Instance();
    if (chapters && chapters->LoadChapter(chapterId, false)) {
        Object().SetActive(false);
        return;
    }
    // A gate refused the entry: the player keeps this screen, with its music, rather than an empty story.
    if (!storyWasActive && storyPlayer)
        storyPlayer->SetActive(false);
    KillMusicFade();
    StartRoutine(RestoreBackgroundMusic());
}

}  // namespace Reelplot
