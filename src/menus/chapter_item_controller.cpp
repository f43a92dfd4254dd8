/*
 * Runs one tile's record, lock display, ad unlock and ad countdown. SetChapterData stores the
 * record and leads to UpdateUI, which asks the chapter manager anew what the tile may offer and
 * sets the lock, the ad parts, the tap button and the tint from the answers. While an offer shows,
 * UpdateUI can also start the countdown, which ends in TryStartAdUnlock, the method the ad button
 * calls too. The ad's outcome comes back through handlers registered for that request, and a
 * reward leads again to UpdateUI and, if the chapter can be entered, to OnChapterSelected.
 */
#include "menus/chapter_item_controller.h"

#include "ads/ad_manager.h"
#include "engine/media/audio_source.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "progress/chapter_manager.h"
#include "ui/common/toast_manager.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {

namespace {

/// A title or description shows unless it is blank or, trimmed, exactly its placeholder.
bool ShowsText(const std::string& text, std::string_view placeholder) {
    if (Engine::IsEmptyOrWhiteSpace(text))
        return false;
    return Engine::Trim(text) != placeholder;
}

// A text that is not to be shown is switched off and keeps its old wording.
void ShowText(const Handle<Engine::Text>& text, const std::string& value, std::string_view placeholder) {
    if (!text)
        return;
    const bool shown = ShowsText(value, placeholder);
    text->Object().SetActive(shown);
    if (shown)
        text->SetText(value);
}

}  // namespace

ChapterItemController::ChapterItemController() = default;

ChapterItemController::~ChapterItemController() = default;

void ChapterItemController::Awake() {
    if (Engine::Button* button = chapterButton.Get())
        button->onClick.Add(this, &ChapterItemController::OnChapterButtonClicked);
    if (Engine::Button* button = adButton.Get())
        button->onClick.Add(this, &ChapterItemController::TryStartAdUnlock);
    if (!background) {
        background = GetComponent<Engine::Image>();
        if (!background && Object().ChildCount() > 0)
            background = Object().Child(0).GetComponent<Engine::Image>();
    }
    // Read before OnEnable can tint the tile, because ApplyLockTint puts these colours back when
    // the chapter is not locked.
    if (background)
        originalBackgroundColor = background->GetColor();
    if (chapterTitle)
        originalTitleColor = chapterTitle->GetColor();
}

void ChapterItemController::OnEnable() {
    // The refresh also restarts the countdown that OnDisable stopped, from its full length, if the
    // tile still qualifies for one.
    UpdateUI();
    if (!previewLoaded)
        SchedulePreviewLoad();
    if (videoDisplay)
        Preview().Refit();
}

void ChapterItemController::OnDisable() {
    CancelPreviewLoad();
    StopAutoUnlockCountdown();
}

void ChapterItemController::OnDestroy() {
    StopAutoUnlockCountdown();
    StopRoutine(thumbnailLoadRoutine);
    thumbnailLoadRoutine = {};
    if (blinkSequence.IsActive())
        blinkSequence.Kill();
    if (Engine::VideoPlayer* player = videoPlayer.Get()) {
        // The error handler comes off before the player is stopped, so that nothing raised while
        // stopping reaches the tile.
        player->errorReceived.Remove(this, &ChapterItemController::OnPreviewVideoPlayerError);
        player->Stop();
        if (Engine::AudioSource* sound = player->GetTargetAudioSource(0).Get()) {
            sound->Stop();
            player->SetTargetAudioSource(0, nullptr);
        }
    }
    ReleaseVideoRenderTexture();
    if (Engine::Button* button = chapterButton.Get())
        button->onClick.Remove(this, &ChapterItemController::OnChapterButtonClicked);
    if (Engine::Button* button = adButton.Get())
        button->onClick.Remove(this, &ChapterItemController::TryStartAdUnlock);
}

// The record and its display.

void ChapterItemController::SetChapterData(const ChapterData& data, int index) {
    // Compared before the record is replaced. A refresh with the same id keeps the request
    // version, so a clip already on its way is still wanted.
    const bool isNewChapter = !_chapterData || _chapterData->chapterId != data.chapterId;
    _chapterData = data;
    // The place in the row counts from 0 and the shown number from 1: index 0 reads 第1章.
    chapterIndex = index + 1;
    if (isNewChapter)
        ++clipRequestVersion;  // A clip still on its way belongs to the chapter shown before.
    ResetPreviewState(isNewChapter);
    UpdateUI();
    SetupImageAspectRatio();
    ShowThumbnailImage();
    SchedulePreviewLoad();
}

bool ChapterItemController::ShowsAdOffer() const {
    ChapterManager* chapters = ChapterManager::Instance();
    return _chapterData && chapters && chapters->ShouldShowChapterWatchAdOffer(&*_chapterData);
}

bool ChapterItemController::IsEnterable() const {
    ChapterManager* chapters = ChapterManager::Instance();
    return _chapterData && chapters && chapters->IsChapterEnterableForStory(&*_chapterData);
}

void ChapterItemController::UpdateUI() {
    if (!_chapterData)
        return;
    ShowText(chapterTitle, _chapterData->chapterName, PlaceholderChapterTitle);
    if (Engine::Text* number = chapterNumber.Get())
        number->SetText(fmt::format("第{}章", chapterIndex));
    ShowText(chapterDescription, _chapterData->description, PlaceholderChapterDescription);

    const bool offer = ShowsAdOffer();
    const bool enterable = IsEnterable();
    // Without a chapter manager both answers are false, so the tile shows as locked.
    const bool locked = !offer && !enterable;
    if (lockIcon)
        lockIcon->SetActive(locked);
    if (adMask && adButton) {
        adMask->SetActive(offer);
        adButton->Object().SetActive(offer);
        if (offer)
            StartAutoUnlockCountdownIfNeeded();
        else
            StopAutoUnlockCountdown();
    }
    if (Engine::Button* button = chapterButton.Get())
        button->SetInteractable(offer || enterable);
    // Comes after ShowText, since the title is tinted only while it is active.
    ApplyLockTint(locked);
}

void ChapterItemController::ApplyLockTint(bool locked) {
    if (Engine::Image* image = background.Get())
        image->SetColor(locked ? LockedTint : originalBackgroundColor);
    if (Engine::Text* title = chapterTitle.Get(); title && title->Object().ActiveSelf())
        title->SetColor(locked ? LockedTint : originalTitleColor);
}

void ChapterItemController::SetSelected(bool selected) {
    if (blinkSequence.IsActive())
        blinkSequence.Kill();
    isSelected = selected;
    // The selection marks no colour of its own; a locked tile stays grey whatever its selection.
    ApplyLockTint(_chapterData && !ShowsAdOffer() && !IsEnterable());
}

void ChapterItemController::SetAutoUnlockCountdownEnabled(bool enabled) {
    // A repeated call with the same value must not reach UpdateUI, which would start a running
    // countdown over.
    if (enabled == allowAutoUnlockCountdown)
        return;
    allowAutoUnlockCountdown = enabled;
    if (enabled)
        UpdateUI();
    else
        StopAutoUnlockCountdown();
}

void ChapterItemController::PlayBlinkEffect() {
    if (blinkSequence.IsActive())
        blinkSequence.Kill();
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (!group) {
        group = &Object().AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(1);
    }
    // The tween's functions hold a handle instead of the raw pointer, so that the completion can
    // tell whether the group still exists.
    const Handle<Engine::CanvasGroup> fading = group;
    const float before = group->Alpha();
    auto get = [fading] { return fading->Alpha(); };
    auto set = [fading](float alpha) { fading->SetAlpha(alpha); };
    blinkSequence = MakeSequence();
    // Down to 0.6 and back to the alpha found at the start, each in `blinkDuration`: 0.6 s in all
    // with the default of 0.3.
    blinkSequence.Append(TweenTo<float>(fading, get, set, 0.6f, blinkDuration))
        .Append(TweenTo<float>(fading, get, set, before, blinkDuration))
        .SetTarget(this)
        .OnComplete([fading, before] {
            if (fading)
                fading->SetAlpha(before);
        });
}

void ChapterItemController::OnChapterButtonClicked() {
    RaiseChapterSelected();
}

void ChapterItemController::RaiseChapterSelected() {
    if (_chapterData && OnChapterSelected.HasListeners())
        OnChapterSelected.Raise(*_chapterData);
}

// The ad unlock.

void ChapterItemController::OfferRewardAdUnlock() {
    TryStartAdUnlock();
}

void ChapterItemController::TryStartAdUnlock() {
    if (!_chapterData || !_chapterData->requireAd)
        return;
    ChapterManager* chapters = ChapterManager::Instance();
    const bool watched = chapters && chapters->HasWatchedAd(_chapterData->chapterId);
    // A watched ad is not played again. Another condition may still keep the chapter shut, and
    // then nothing is raised.
    if (watched) {
        if (chapters && chapters->IsChapterEnterableForStory(&*_chapterData))
            RaiseChapterSelected();
        return;
    }
    if (chapters && !chapters->ShouldShowChapterWatchAdOffer(&*_chapterData)) {
        ToastManager::Show("请先完成前置章节或满足解锁条件");
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        ToastManager::Show("广告系统未初始化");
        return;
    }
    // The countdown that ran out has already let go of its routine, and keeps its finished look.
    if (autoUnlockRoutine.IsRunning())
        StopAutoUnlockCountdown();
    // Taking the handlers off first leaves one of each after repeated requests; registered twice,
    // one ad would be rewarded twice. They go on before the ad is asked for, so that an immediate
    // refusal is heard too.
    RemoveAdHandlers();
    ads->onRewardedVideo.Add(this, &ChapterItemController::OnAdWatched);
    ads->onAdError.Add(this, &ChapterItemController::OnAdError);
    // A refusal or a failure comes back as an error, a watched ad as its reward.
    ads->ShowRewardAd();
}

void ChapterItemController::RemoveAdHandlers() {
    if (AdManager* ads = FindObjectOfType<AdManager>(true)) {
        ads->onRewardedVideo.Remove(this, &ChapterItemController::OnAdWatched);
        ads->onAdError.Remove(this, &ChapterItemController::OnAdError);
    }
}

void ChapterItemController::OnAdWatched() {
    // The ad manager's events are not bound to a tile, so the handlers must come off at the first
    // outcome, or this tile would take the reward of another tile's ad as its own.
    RemoveAdHandlers();
    if (!_chapterData)
        return;
    ChapterManager* chapters = ChapterManager::Instance();
    // Marking comes before UpdateUI and the check for entering, as both ask the manager for the
    // new state.
    if (chapters)
        chapters->MarkChapterAdWatched(_chapterData->chapterId);
    ToastManager::Show("广告观看完成，章节已解锁！");
    UpdateUI();
    if (chapters && chapters->IsChapterEnterableForStory(&*_chapterData))
        RaiseChapterSelected();
}

void ChapterItemController::OnAdError(std::string /*errorMessage*/) {
    // The offer stays as it was and can be tapped again; no countdown is started from here.
    RemoveAdHandlers();
    ToastManager::Show("广告播放失败，请重试");
}

// The countdown to the ad.

void ChapterItemController::StartAutoUnlockCountdownIfNeeded() {
    if (!_chapterData || !_chapterData->autoUnlockByAd || !allowAutoUnlockCountdown) {
        StopAutoUnlockCountdown();
        return;
    }
    if (autoUnlockContainer)
        autoUnlockContainer->SetActive(true);
    // A call while a countdown runs starts it over. A delay of 0 or less becomes 0.1 s, while 5
    // stays 5.
    StopRoutine(autoUnlockRoutine);
    autoUnlockRoutine = StartRoutine(AutoUnlockCountdown(std::max(0.1f, _chapterData->autoUnlockDelaySeconds)));
}

void ChapterItemController::StopAutoUnlockCountdown() {
    // Also called when nothing is running, to bring the countdown's parts to their idle look.
    StopRoutine(autoUnlockRoutine);
    autoUnlockRoutine = {};
    if (autoUnlockContainer)
        autoUnlockContainer->SetActive(false);
    if (Engine::Image* fill = autoUnlockProgressFill.Get())
        fill->SetFillAmount(0);
    if (Engine::Text* text = autoUnlockCountdownText.Get())
        text->SetText("0s");
}

Routine ChapterItemController::AutoUnlockCountdown(float total) {
    float elapsed = 0;
    while (elapsed < total) {
        elapsed += Engine::Time().deltaTime;
        if (Engine::Image* fill = autoUnlockProgressFill.Get())
            fill->SetFillAmount(std::clamp(elapsed / total, 0.0f, 1.0f));
        // Rounded up, so that 0 appears only when the time is up: with 1.2 s of 5 gone, 3.8 remain
        // and the text reads 4s.
        if (Engine::Text* text = autoUnlockCountdownText.Get())
            text->SetText(fmt::format("{}s", static_cast<int>(std::ceil(std::max(0.0f, total - elapsed)))));
        co_await NextFrame();
    }
    // The handle must be empty before TryStartAdUnlock runs; otherwise that method would stop this
    // routine from within and reset the full bar to empty.
    autoUnlockRoutine = {};
    if (Engine::Image* fill = autoUnlockProgressFill.Get())
        fill->SetFillAmount(1);
    if (Engine::Text* text = autoUnlockCountdownText.Get())
        text->SetText("0s");
    TryStartAdUnlock();
}

}  // namespace Reelplot
