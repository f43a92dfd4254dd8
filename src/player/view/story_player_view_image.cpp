/*
 * Puts a still picture on the screen in place of the video and keeps the dialogue area lined up
 * with whichever of the two is showing. A path goes through LoadAndShowImage, then SetImage stores
 * and fits the sprite, and ShowImage swaps it with the video display. mainImageLoadGeneration ties
 * the loads together: each new load, hide or clear raises it, and a result carrying an older
 * number is dropped. currentImage and currentDisplayType remember the last picture for
 * ShowContentByType and ActiveDisplayRect.
 */
#include "engine/base/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/video/i_video_player.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

void StoryPlayerView::SetImage(const Sprite& sprite) {
    // An empty sprite is ignored and the previous picture stays; ClearImage is the way to remove
    // one.
    if (!imageDisplay || !sprite)
        return;
    imageDisplay->SetSprite(sprite);
    imageDisplay->SetColor(Color::White());
    currentImage = sprite;
    currentDisplayType = VideoNodeDisplayType::Image;
    FitImageToScreen();
}

void StoryPlayerView::ShowImage() {
    HideLastFrameOverlay(true, "ShowImage");
    if (imageDisplay) {
        imageDisplay->Object().SetActive(true);
        imageDisplay->SetRaycastTarget(true);
        FitImageToScreen();
        if (videoDisplay)
            videoDisplay->Object().SetActive(false);
    }
    EnsureVideoContainerVisible();
    AlignDialogContainerToActiveDisplay();
}

void StoryPlayerView::HideImage() {
    // A load still under way must not bring the picture back once the story has moved on.
    ++mainImageLoadGeneration;
    if (!imageDisplay)
        return;
    imageDisplay->Object().SetActive(false);
    imageDisplay->SetRaycastTarget(false);
}

// Forgets the picture but leaves the display object's active state and currentDisplayType alone,
// which is why ActiveDisplayRect also asks for a sprite.
void StoryPlayerView::ClearImage() {
    ++mainImageLoadGeneration;
    currentImage = {};
    if (!imageDisplay)
        return;
    imageDisplay->SetSprite({});
    imageDisplay->SetColor(Color::White());
    imageDisplay->SetRaycastTarget(false);
}

void StoryPlayerView::LoadAndShowImage(const std::string& imagePath) {
    if (imagePath.empty())
        return;
    // If picture A is requested as number 1 and B as number 2 before A arrives, A's callback
    // compares 1 with 2 and gives up, so the later request wins whatever order the loads finish
    // in.
    const int generation = ++mainImageLoadGeneration;
    LoadManager* loader = LoadManager::Instance();
    if (!loader) {
        LogManager::LogError("【图片显示】无法加载图片：" + imagePath);
        return;
    }
    // A picture that can be had synchronously is shown within this call; only otherwise does the
    // asynchronous load start.
    if (SpriteRef sprite = loader->Load<Sprite>(imagePath)) {
        if (generation == mainImageLoadGeneration)
            ShowLoadedImage(*sprite);
        return;
    }
    loader->LoadAsync<Sprite>(imagePath, WhileAlive(this, [this, generation, imagePath](SpriteRef sprite) {
                                  if (generation != mainImageLoadGeneration)
                                      return;
                                  if (!sprite) {
                                      LogManager::LogError("【图片显示】无法加载图片：" + imagePath);
                                      return;
                                  }
                                  ShowLoadedImage(*sprite);
                              }));
}

// The sprite is set first because ShowImage fits the picture again, and the fit does nothing
// without a sprite.
void StoryPlayerView::ShowLoadedImage(const Sprite& sprite) {
    SetImage(sprite);
    ShowImage();
    currentDisplayType = VideoNodeDisplayType::Image;
}

void StoryPlayerView::ShowContentByType(VideoNodeDisplayType type) {
    // Auto prefers a clip in the video player over a remembered picture. With neither, the screen
    // is left as it is.
    if (type == VideoNodeDisplayType::Auto) {
        const VideoPlayer* engine = GetVideoPlayer();
        if (engine && engine->Clip())
            type = VideoNodeDisplayType::Video;
        else if (currentImage)
            type = VideoNodeDisplayType::Image;
        else
            return;
    }
    if (type == VideoNodeDisplayType::Video) {
        ShowVideo();
        // Hiding the image also cancels a picture load still under way, which would otherwise
        // cover the video when it arrived.
        HideImage();
    } else if (type == VideoNodeDisplayType::Image) {
        ShowImage();
        HideVideo();
    }
}

// Sizes the picture to the largest rectangle of its own proportions that fits the canvas. On a
// 1080x1920 canvas (0.5625), a 1920x1080 picture (about 1.78) is wider, so it takes the full width
// and becomes 1080x607.5; a 1080x2400 picture (0.45) takes the full height and becomes 864x1920.
void StoryPlayerView::FitImageToScreen() {
    if (!imageDisplay || !imageDisplay->GetSprite())
        return;
    const Vector2 picture = imageDisplay->GetSprite().Size();
    const Canvas* canvas = imageDisplay->Object().GetComponentInParent<Canvas>(true);
    if (!canvas || picture.x <= 0 || picture.y <= 0)
        return;
    const Vector2 screen = canvas->Object().Transform().Rect().Size();
    // Both sizes are divided by below, so a canvas that has no size yet ends the fit here.
    if (screen.x <= 0 || screen.y <= 0)
        return;
    imageDisplay->SetType(Image::Type::Simple);
    imageDisplay->SetPreserveAspect(true);
    RectTransform& rect = imageDisplay->Transform();
    // With both anchors on one point the size delta is the actual size; with stretched anchors it
    // would be added to the parent's.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    const float aspect = picture.x / picture.y;
    if (aspect > screen.x / screen.y)
        rect.SetSizeDelta({screen.x, screen.x / aspect});
    else
        rect.SetSizeDelta({aspect * screen.y, screen.y});
    rect.SetAnchoredPosition({0, 0});
    AlignDialogContainerToActiveDisplay();
}

RectTransform* StoryPlayerView::ActiveDisplayRect() const {
    // The display type stays Image after the first picture, so the image must really be on screen to count.
    if (currentDisplayType == VideoNodeDisplayType::Image && imageDisplay &&
        imageDisplay->Object().ActiveInHierarchy() && imageDisplay->GetSprite())
        return &imageDisplay->Transform();
    if (videoDisplay && videoDisplay->Object().ActiveInHierarchy())
        return &videoDisplay->Transform();
    return nullptr;
}

// Copies the display's whole rectangle to the dialogue parent. The anchors are relative to each
// object's own parent, so the two coincide only where those parents cover the same area. With no
// display on screen the last placement is kept.
void StoryPlayerView::AlignDialogContainerToActiveDisplay() {
    RectTransform* target = dialogPopupParent.Get();
    const RectTransform* display = target ? ActiveDisplayRect() : nullptr;
    if (!display)
        return;
    target->SetAnchorMin(display->AnchorMin());
    target->SetAnchorMax(display->AnchorMax());
    target->SetPivot(display->Pivot());
    target->SetSizeDelta(display->SizeDelta());
    target->SetAnchoredPosition(display->AnchoredPosition());
    target->SetRotation(display->Rotation());
    target->SetLocalScale(display->LocalScale());
}

}  // namespace Reelplot
