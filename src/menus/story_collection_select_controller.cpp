/*
 * Builds the collection screen from the collection manager's records and leads from a pressed cell
 * to the chapter screen. Enabling rebuilds the cells, the mean progress and the selection text;
 * Start adds the view settings and the backdrop, and later enablings restart that backdrop. A
 * press arrives through the cell's event, is refused while isAnimating is set, and otherwise
 * starts a sequence whose end restores the cell, hides this screen and opens the next. The way
 * back reactivates the object, so the screen is built anew from current data.
 */
#include "menus/story_collection_select_controller.h"

#include "engine/base/log.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "menus/chapter_select_controller.h"
#include "menus/story_collection_item_controller.h"
#include "progress/chapter_manager.h"
#include "progress/story_collection_manager.h"
#include "ui/common/common_dialog.h"
#include "ui/common/ui_manager.h"

namespace Reelplot {

namespace {

// Opacity the picked cell fades to; FinishSelectAnimation puts the earlier value back.
constexpr float FadedCellAlpha = 0.3f;

// Copies the records out of the manager's pointers, so the list can be held through the animation
// and handed on. No manager gives an empty list.
std::vector<ChapterData> ChaptersOf(const std::string& collectionId) {
    std::vector<ChapterData> chapters;
    if (ChapterManager* manager = ChapterManager::Instance())
        for (const ChapterData* chapter : manager->GetChaptersForCollection(collectionId))
            chapters.push_back(*chapter);
    return chapters;
}

}  // namespace

StoryCollectionSelectController::StoryCollectionSelectController() = default;
StoryCollectionSelectController::~StoryCollectionSelectController() = default;

// Lifecycle.

void StoryCollectionSelectController::OnEnable() {
    // Done before the checks below, so the backdrop is fitted again even when the cells cannot be
    // built.
    if (backgroundVideoDisplay) {
        background.display = backgroundVideoDisplay;
        background.Refit();
    }
    if (!collectionContainer || !collectionItemTemplate) {
        Engine::LogError("【故事集选择】缺少故事集容器或故事集项目模板");
        return;
    }
    RefreshDisplay();
    Engine::AudioListener::SetVolume(1);
    if (!viewConfig)
        return;  // The first enabling comes before the first start, which sets the backdrop up.
    // OnDisable stops a playing video, so coming back to the screen has to start it again.
    StartBackgroundVideo();
    StartBackgroundMusic();
}

void StoryCollectionSelectController::Start() {
    // Besides holding the settings, a filled viewConfig is what lets OnEnable restart the backdrop
    // from now on.
    if (!viewConfig)
        viewConfig = StoryCollectionViewConfig::LoadFromJson();
    if (Engine::Button* home = homeButton.Get()) {
        // Removed before being added, so the button holds one registration.
        home->onClick.Remove(this, &StoryCollectionSelectController::OnHomeButtonClick);
        home->onClick.Add(this, &StoryCollectionSelectController::OnHomeButtonClick);
    }
    // The first enabling has normally filled the container already; those cells go, and
    // LoadCollections below makes new ones.
    DestroyCells();
    InitializeBackgroundVideo();
    InitializeBackgroundMusic();
    LoadCollections();
    UpdateTotalProgress();
}

void StoryCollectionSelectController::OnDisable() {
    // The fade is a routine of this component and is started only while the object is still active
    // in the hierarchy.
    if (Engine::AudioSource* music = backgroundMusicSource.Get();
        music && music->IsPlaying() && Object().ActiveInHierarchy())
        musicFade = StartRoutine(FadeOutBackgroundMusic(true));
    if (Engine::VideoPlayer* player = backgroundVideoPlayer.Get(); player && player->IsPlaying())
        player->Stop();
    // Left set, this flag would make OnCollectionSelected ignore every press after the screen
    // returns.
    isAnimating = false;
}

void StoryCollectionSelectController::OnDestroy() {
    // The cells' events hold this object as a listener, so it is taken out before it goes away.
    // Handles of cells already destroyed are passed over.
    for (const Handle<GameObject>& item : collectionItems)
        if (item)
            if (StoryCollectionItemController* cell = item->GetComponent<StoryCollectionItemController>())
                cell->OnCollectionSelected.RemoveAllOf(this);
    if (Engine::Button* home = homeButton.Get())
        home->onClick.Remove(this, &StoryCollectionSelectController::OnHomeButtonClick);
    background.ReleaseTexture();
}

void StoryCollectionSelectController::RefreshDisplay() {
    isAnimating = false;
    LoadCollections();
    UpdateTotalProgress();
    // Cleared before the text is updated, so that the text falls back to NoSelectionText.
    selectedCollection.reset();
    UpdateSelectedCollectionText();
}

void StoryCollectionSelectController::OnHomeButtonClick() {
    // Hides the whole object; enabling it again rebuilds the cells and clears the selection.
    Object().SetActive(false);
}

// The cells.

void StoryCollectionSelectController::DestroyCells() {
    // Tracked cells are unsubscribed before they are destroyed, so none can report a press to this
    // screen afterwards.
    for (const Handle<GameObject>& item : collectionItems) {
        if (!item)
            continue;
        if (StoryCollectionItemController* cell = item->GetComponent<StoryCollectionItemController>())
            cell->OnCollectionSelected.RemoveAllOf(this);
        Destroy(item.Get());
    }
    collectionItems.clear();
    // Also clears children that were never tracked, such as cells placed in the scene. Counting
    // down keeps the remaining indexes valid if a child leaves the container at once.
    if (GameObject* container = collectionContainer.Get())
        for (int child = container->ChildCount() - 1; child >= 0; --child)
            Destroy(&container->Child(child));
}

void StoryCollectionSelectController::LoadCollections() {
    // Runs before the manager is looked up, so without a manager the list ends up empty and shows
    // no old cells.
    DestroyCells();
    StoryCollectionManager* manager = StoryCollectionManager::Instance();
    if (!manager)
        return;
    // A copy: a cell's set-up may reach the manager, which must not move the records under the loop.
    const std::vector<StoryCollectionData> collections = manager->GetAllCollections();
    for (size_t index = 0; index < collections.size(); ++index)
        CreateCollectionItem(&collections[index], static_cast<int>(index));
}

void StoryCollectionSelectController::CreateCollectionItem(const StoryCollectionData* collection, int index) {
    if (!collection) {
        Engine::LogWarning("【故事集选择】尝试创建空的故事集项目");
        return;
    }
    if (!collectionItemTemplate || !collectionContainer) {
        Engine::LogError("【故事集选择】故事集项目模板为空，无法创建: {}", collection->collectionName);
        return;
    }
    GameObject& item = Instantiate(collectionItemTemplate, collectionContainer.Get());
    if (StoryCollectionItemController* cell = item.GetComponent<StoryCollectionItemController>()) {
        // The index is 0-based here; the cell adds one, so the first collection reads "第1集".
        cell->SetCollectionData(*collection, index);
        cell->OnCollectionSelected.Add(this, &StoryCollectionSelectController::OnCollectionSelected);
    } else {
        Engine::LogError("【故事集选择】故事集项目模板缺少StoryCollectionItemController组件: {}",
                         collection->collectionName);
    }
    // Kept even when the cell component is absent, so that DestroyCells still finds the object.
    collectionItems.push_back(item);
}

StoryCollectionItemController* StoryCollectionSelectController::FindCell(const std::string& collectionId) const {
    // Matches on the record each cell holds. The first match wins, and null means that no live
    // cell shows this id.
    for (const Handle<GameObject>& item : collectionItems)
        if (item)
            if (StoryCollectionItemController* cell = item->GetComponent<StoryCollectionItemController>();
                cell && cell->CollectionData() && cell->CollectionData()->collectionId == collectionId)
                return cell;
    return nullptr;
}

void StoryCollectionSelectController::UpdateTotalProgress() {
    // Locked collections count neither in the sum nor in the divisor. Unlocked ones at 0.5 and 1.0
    // beside a locked one give 0.75, a three-quarter circle and "75%".
    float sum = 0;
    int unlocked = 0;
    if (StoryCollectionManager* manager = StoryCollectionManager::Instance())
        for (const StoryCollectionData& collection : manager->GetAllCollections())
            if (!collection.isLocked) {
                sum += collection.progress;
                ++unlocked;
            }
    // With nothing unlocked the mean is 0, not a division by zero.
    const float mean = unlocked > 0 ? sum / static_cast<float>(unlocked) : 0.0f;
    if (Engine::Image* circle = progressCircle.Get())
        circle->SetFillAmount(mean);
    if (Engine::Text* text = progressText.Get())
        text->SetText("当前进度 " + Engine::FormatFixed(mean * 100, 0) + "%");
}

void StoryCollectionSelectController::UpdateSelectedCollectionText() {
    if (Engine::Text* text = selectedCollectionText.Get())
        text->SetText(selectedCollection ? selectedCollection->collectionName : std::string(NoSelectionText));
}

// Picking a collection.

void StoryCollectionSelectController::OnCollectionSelected(const StoryCollectionData& collection) {
    // A second tap while the cell grows would start a second animation from its enlarged scale and open the
    // chapters twice.
    if (isAnimating)
        return;
    // The choice, its text and the sound come before the chapter check, so they also happen for a
    // collection that has no chapters yet.
    selectedCollection = collection;
    UpdateSelectedCollectionText();
    if (Engine::AudioSource* sound = audioSource.Get(); sound && collectionSelectSound)
        sound->PlayOneShot(collectionSelectSound);

    std::vector<ChapterData> chapters = ChaptersOf(collection.collectionId);
    // Returns with isAnimating still false, so another cell can be picked after the dialog.
    if (chapters.empty()) {
        if (UIManager* dialogs = UIManager::Instance())
            if (CommonDialog* dialog = dialogs->ShowDialog())
                dialog->ShowOnce(nullptr, nullptr, "此故事集正在制作中，即将上线，敬请期待！", "即将上线", false);
        return;
    }
    // The chapter screen is opened only from the end of the animation, so an id that no cell shows
    // opens nothing.
    if (StoryCollectionItemController* cell = FindCell(collection.collectionId))
        PlaySelectAnimation(*cell, std::move(chapters));
}

void StoryCollectionSelectController::PlaySelectAnimation(StoryCollectionItemController& cell,
                                                          std::vector<ChapterData> chapters) {
    // Set before the sequence starts; FinishSelectAnimation clears it, and so do OnDisable and
    // RefreshDisplay.
    isAnimating = true;
    if (Engine::Mask* mask = containerMask.Get())
        mask->SetEnabled(false);
    Engine::RectTransform& rect = cell.Transform();
    // Scale and opacity are read before any tween changes them and travel to
    // FinishSelectAnimation, which restores them. A cell without a canvas group counts as fully
    // opaque and skips the fade.
    const Vector2 scale = rect.LocalScale();
    Engine::CanvasGroup* group = cell.GetComponent<Engine::CanvasGroup>();
    const float alpha = group ? group->Alpha() : 1.0f;

    const Handle<Engine::RectTransform> rectHandle = rect;
    const Vector2 grown{scale.x * scaleMultiplier, scale.y * scaleMultiplier};
    selectSequence = MakeSequence();
    // With the defaults a cell at scale 1 grows to 1.5 in 0.5 s, waits 0.2 s and fades in 0.3 s, 1
    // s in all; without a canvas group it ends after 0.7 s.
    selectSequence.Append(TweenTo<Vector2>(
                              rectHandle, [rectHandle] { return rectHandle->LocalScale(); },
                              [rectHandle](Vector2 value) { rectHandle->SetLocalScale(value); }, grown,
                              animationDuration * 0.5f)
                              .SetEase(scaleEase));
    selectSequence.AppendInterval(fadeDelay);
    if (group) {
        const Handle<Engine::CanvasGroup> fading = group;
        selectSequence.Append(TweenTo<float>(
                                  fading, [fading] { return fading->Alpha(); },
                                  [fading](float value) { fading->SetAlpha(value); }, FadedCellAlpha,
                                  animationDuration * 0.3f)
                                  .SetEase(fadeEase));
    }
    // The cell may be destroyed before the sequence ends, for instance by RefreshDisplay, so it is
    // held by a handle and its id is copied now.
    const Handle<StoryCollectionItemController> animated = cell;
    const std::string collectionId = cell.CollectionData()->collectionId;
    selectSequence.SetTarget(this).OnComplete(
        WhileAlive(this, [this, animated, scale, alpha, chapters = std::move(chapters), collectionId] {
            FinishSelectAnimation(animated, scale, alpha, chapters, collectionId);
        }));
}

void StoryCollectionSelectController::FinishSelectAnimation(Handle<StoryCollectionItemController> cell, Vector2 scale,
                                                            float alpha, std::vector<ChapterData> chapters,
                                                            std::string collectionId) {
    // An empty handle means the cell has gone; only its restoring is skipped, and the chapters
    // still open.
    if (cell) {
        cell->Transform().SetLocalScale(scale);
        if (Engine::CanvasGroup* group = cell->GetComponent<Engine::CanvasGroup>())
            group->SetAlpha(alpha);
    }
    if (Engine::Mask* mask = containerMask.Get())
        mask->SetEnabled(true);
    isAnimating = false;
    // Started before the screen is hidden, because the condition asks for an object active in the
    // hierarchy. Unlike the fade in OnDisable, this one is not asked to fade completely.
    if (Engine::AudioSource* music = backgroundMusicSource.Get();
        music && music->IsPlaying() && Object().ActiveInHierarchy())
        musicFade = StartRoutine(FadeOutBackgroundMusic(false));
    ChapterSelectController* chapterScreen = chapterSelectController.Get();
    // Without a panel or controller to go to, this screen stays open, with the cell and mask
    // restored and picking allowed again.
    if (!chapterSelectPanel || !chapterScreen)
        return;
    Object().SetActive(false);
    // Copied before the next statement moves the list away.
    lastChaptersForSelect = chapters;
    // The callback is tied to this object's life, so going back does nothing once this screen is
    // destroyed.
    chapterScreen->Show(std::move(chapters), WhileAlive(this, [this] { ShowLastChapters(); }), true,
                        std::move(collectionId));
}

void StoryCollectionSelectController::ShowLastChapters() {
    // Only reactivates the screen; OnEnable does the rest and leaves no collection selected.
    Object().SetActive(true);
}

}  // namespace Reelplot
