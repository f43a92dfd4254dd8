/*
 * Fills one cell of the collection list and keeps its look in step with the data it was given.
 * SetCollectionData is the way in: it stores a copy of the record, repaints the texts, lock and
 * colours, then shows either the preview clip or the still cover. Awake must have read the scene's
 * colours before that, because greying and blinking both return to them. A press passes the stored
 * record on through the event, and SetSelected runs a short colour blink that can be cut off at
 * any point.
 */
#include "menus/story_collection_item_controller.h"

#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/text/letter_case.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "menus/built_in_media.h"
#include "progress/chapter_manager.h"

#include <fmt/format.h>

#include <cmath>

namespace Reelplot {

namespace {

constexpr Color Greyed{0.5f, 0.5f, 0.5f, 1};
// Shape of the cover when no clip gives one, about 1.778.
constexpr float CoverAspectRatio = 16.0f / 9.0f;
/// The cell's first texture, before a clip gives it its size.
constexpr int DefaultTextureWidth = 1920;
constexpr int DefaultTextureHeight = 1080;
constexpr int TextureDepthBits = 16;

/// The path without an ".mp4" or ".mov" ending (any case).
std::string WithoutVideoExtension(const std::string& path) {
    // The lower-case copy serves only the test; the cut is made in the original, so "Intro.MP4"
    // gives "Intro" and "a.b.mov" gives "a.b".
    const std::string lower = Engine::ToLower(path);
    if (lower.ends_with(".mp4") || lower.ends_with(".mov"))
        return path.substr(0, path.rfind('.'));
    return path;
}

bool HasChapters(const StoryCollectionData& collection) {
    // Without a chapter manager the collection counts as having no chapters, which leaves the cell
    // greyed and not pressable.
    ChapterManager* chapters = ChapterManager::Instance();
    return chapters && !chapters->GetChaptersForCollection(collection.collectionId).empty();
}

}  // namespace

void StoryCollectionItemController::Awake() {
    if (Engine::Button* button = collectionButton.Get()) {
        // Removing first keeps a single registration even if this runs again, so one press raises
        // the event once.
        button->onClick.Remove(this, &StoryCollectionItemController::OnClick);
        button->onClick.Add(this, &StoryCollectionItemController::OnClick);
    }
    if (!background) {
        background = GetComponent<Engine::Image>();
        if (!background && Object().ChildCount() > 0)
            background = Object().Child(0).GetComponent<Engine::Image>();
    }
    // UpdateUI, Blink and RestoreColors paint these colours back, so they are read while the cell
    // still has its scene look.
    if (const Engine::Image* face = background.Get())
        originalBackgroundColor = face->GetColor();
    if (const Engine::Text* title = collectionTitle.Get())
        originalTitleColor = title->GetColor();
}

void StoryCollectionItemController::OnEnable() {
    UpdateUI();
    // A cell enabled before it has data has no fitted clip and skips this; one that is shown again
    // gets its clip fitted anew.
    if (preview.FittedClip() && videoDisplay) {
        preview.display = videoDisplay;
        preview.Refit();
    }
}

void StoryCollectionItemController::OnDestroy() {
    blinkSequence.Kill();
    preview.ReleaseTexture();
}

void StoryCollectionItemController::SetCollectionData(const StoryCollectionData& data, int index) {
    // Compared before the next line overwrites the old record. A refresh with the same id keeps
    // the player set-up and its texture.
    const bool isNewCollection = !_collectionData || _collectionData->collectionId != data.collectionId;
    _collectionData = data;
    collectionIndex = index + 1;
    if (isNewCollection)
        InitializeVideoPlayer();
    UpdateUI();
    // SetupVideoPreview returns before sizing the cover when a video handle is empty, so the cover
    // is sized here too.
    SetupImageAspectRatio();
    SetupVideoPreview();
}

void StoryCollectionItemController::UpdateUI() {
    if (!_collectionData)
        return;
    const StoryCollectionData& collection = *_collectionData;
    if (Engine::Text* title = collectionTitle.Get())
        title->SetText(collection.collectionName);
    if (Engine::Text* number = collectionNumber.Get())
        number->SetText(fmt::format("第{}集", collectionIndex));
    if (Engine::Text* description = collectionDescription.Get())
        description->SetText(collection.description);
    // The lock icon follows isLocked alone, so an unlocked collection without chapters is grey but
    // shows no lock.
    const bool available = !collection.isLocked && HasChapters(collection);
    if (GameObject* lock = lockIcon.Get())
        lock->SetActive(collection.isLocked);
    if (Engine::Button* button = collectionButton.Get())
        button->SetInteractable(available);
    if (Engine::Image* face = background.Get())
        face->SetColor(available ? originalBackgroundColor : Greyed);
    if (Engine::Text* title = collectionTitle.Get())
        title->SetColor(available ? originalTitleColor : Greyed);
}

void StoryCollectionItemController::InitializeVideoPlayer() {
    // The previous collection's texture is let go before a default-sized one is made;
    // SetupVideoPreview asks for one to suit the clip once it is found.
    preview.ReleaseTexture();
    preview.Resolve(Object(), videoPlayer, videoDisplay, videoContainer);
    preview.Mute();
    preview.CreateTexture(DefaultTextureWidth, DefaultTextureHeight, TextureDepthBits);
    videoPlayer->SetAspectMode(Engine::VideoAspectMode::FitVertically);
}

void StoryCollectionItemController::SetupVideoPreview() {
    if (!videoPlayer || !videoDisplay || !videoContainer || !_collectionData)
        return;
    const std::string& path = _collectionData->previewVideoPath;
    if (path.empty()) {
        ShowCover();
        return;
    }
    // For "Trailer.mp4" the candidates are "Trailer", the same name under PreviewVideoFolder,
    // "Trailer.mp4" and "Trailer.mov".
    const std::string base = WithoutVideoExtension(path);
    const VideoClipRef found =
        BuiltInMedia::LoadFirstVideoClip({base, std::string(PreviewVideoFolder) + base, base + ".mp4", base + ".mov"});
    // Both the reference and the clip behind it can be empty; either case falls back to the cover.
    if (!found || !*found) {
        ShowCover();
        return;
    }
    const Engine::VideoClip clip = *found;
    if (Engine::Image* cover = collectionImage.Get())
        cover->SetEnabled(false);
    preview.SetShown(Object(), true);
    preview.CreateTextureFor(clip, TextureDepthBits);
    Engine::VideoPlayer& player = *videoPlayer;
    // Playback stops before the source and clip are exchanged, and starts again only after sound,
    // looping and fit are set.
    player.Stop();
    player.SetSource(Engine::VideoSource::Clip);
    player.SetClip(clip);
    player.SetLooping(_collectionData->loopPreviewVideo);
    preview.Mute();
    preview.FitToScreen(clip);
    // Comes after SetClip, because the ratio is read from the player's current clip.
    SetupImageAspectRatio();
    player.Play();
}

void StoryCollectionItemController::ShowCover() {
    // An earlier clip may have switched the cover off, so it is switched on again here.
    if (Engine::Image* cover = collectionImage.Get())
        cover->SetEnabled(true);
    SetupImageAspectRatio();
    preview.SetShown(Object(), false);
}

void StoryCollectionItemController::SetupImageAspectRatio() {
    Engine::Image* cover = collectionImage.Get();
    if (!cover)
        return;
    // A fitter added once is found again by later calls.
    Engine::AspectRatioFitter* fitter = cover->GetComponent<Engine::AspectRatioFitter>();
    if (!fitter)
        fitter = &cover->Object().AddComponent<Engine::AspectRatioFitter>();
    float ratio = CoverAspectRatio;
    if (_collectionData && !_collectionData->previewVideoPath.empty()) {
        // The player's clip is preferred; the path is looked up only while the player has none.
        Engine::VideoClip clip = videoPlayer ? videoPlayer->Clip() : Engine::VideoClip();
        if (!clip) {
            const std::string base = WithoutVideoExtension(_collectionData->previewVideoPath);
            if (const VideoClipRef found = BuiltInMedia::LoadFirstVideoClip({base, base + ".mp4", base + ".mov"}))
                clip = *found;
        }
        // The height test avoids dividing by zero. A 1080 by 1920 clip gives 0.5625 in place of
        // the default ratio.
        if (clip && clip.Height() > 0)
            ratio = static_cast<float>(clip.Width()) / static_cast<float>(clip.Height());
    }
    if (std::abs(fitter->AspectRatio() - ratio) > 0.001f)
        fitter->SetAspectRatio(ratio);
    fitter->SetAspectMode(Engine::AspectRatioFitter::Mode::FitInParent);
}

void StoryCollectionItemController::OnClick() {
    if (_collectionData && OnCollectionSelected.HasListeners())
        OnCollectionSelected.Raise(*_collectionData);
}

void StoryCollectionItemController::SetSelected(bool selected) {
    // A running blink would go on writing colours over the new state, so it ends first. Without a
    // background there is no blink, and the title colour is simply restored.
    blinkSequence.Kill();
    blinkSequence = {};
    isSelected = selected;
    if (selected && background)
        Blink();
    else
        RestoreColors();
}

void StoryCollectionItemController::RestoreColors() {
    if (Engine::Image* face = background.Get())
        face->SetColor(originalBackgroundColor);
    if (Engine::Text* title = collectionTitle.Get())
        title->SetColor(originalTitleColor);
}

void StoryCollectionItemController::Blink() {
    // The tweens run after this method has returned, so they capture handles by value and no
    // reference to a local.
    const Handle<Engine::Image> face = background;
    const Handle<Engine::Text> title = collectionTitle;
    // Each blink is one half towards the highlight and one half back: with the defaults 0.15 s
    // each way, 0.9 s for three blinks.
    const float half = blinkDuration * 0.5f;
    const auto faceTo = [face, half](Color end) {
        return TweenTo<Color>(
            face, [face] { return face->GetColor(); }, [face](Color value) { face->SetColor(value); }, end, half);
    };
    const auto titleTo = [title, half](Color end) {
        return TweenTo<Color>(
            title, [title] { return title->GetColor(); }, [title](Color value) { title->SetColor(value); }, end, half);
    };
    blinkSequence = MakeSequence();
    for (int blink = 0; blink < blinkTimes; ++blink) {
        blinkSequence.Append(faceTo(highlightColor));
        // Joined to the face tween just appended, so the title darkens while the background lights
        // up.
        if (title)
            blinkSequence.Join(titleTo({0, 0, 0, 1}));
        blinkSequence.Append(faceTo(originalBackgroundColor));
        if (title)
            blinkSequence.Join(titleTo(originalTitleColor));
    }
    blinkSequence.SetTarget(this).OnComplete(WhileAlive(this, [this] { blinkSequence = {}; }));
}

}  // namespace Reelplot
