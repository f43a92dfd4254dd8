/*
 * Checks how StoryPlayerView shows a still image in place of the video picture and keeps the
 * dialogue container lying over whichever of the two is on. Each test first calls Build for a
 * canvas of a chosen size, then drives the view through SetImage, ShowImage, ClearImage or
 * ShowContentByType and reads back sizes, active flags and the display type. Nothing is played:
 * the video side is only a RawImage with a known size and offset.
 */
#include "engine/render/pixel_buffer.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "player/view/story_player_view.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// A view on a canvas of the given size, with its video picture, its still image and the dialogue container.
class StoryPlayerViewImageTest : public ::testing::Test {
protected:
    // Called by the tests and not by a constructor, because the canvas size differs. A second call
    // in one test makes another canvas and points view at the newer one.
    void Build(Vector2 screen) {
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<Canvas>();
        root.Transform().SetSizeDelta(screen);
        view = &root.AddComponent<StoryPlayerView>();
        GameObject& container = GameObject::Create("VideoContainer", &root);
        container.Transform().Stretch();
        view->videoContainer = &container.AddComponent<CanvasGroup>();
        GameObject& picture = GameObject::Create("VideoDisplay", &container);
        // This size and the offset of 12 below match no image result in the tests, so a dialogue
        // container that has them was aligned with the video picture.
        picture.Transform().SetSizeDelta({640, 360});
        picture.Transform().SetAnchoredPosition({0, 12});
        view->videoDisplay = &picture.AddComponent<RawImage>();
        GameObject& still = GameObject::Create("ImageDisplay", &root);
        still.Transform().Stretch();
        view->imageDisplay = &still.AddComponent<Image>();
        still.SetActive(false);
        view->dialogPopupParent = &GameObject::Create("DialogPopupParent", &root).Transform();
    }

    // The pixels are left as they come, since only the width and height matter for the fit.
    static Sprite Picture(int width, int height) { return Sprite::FromPixels(PixelBuffer(width, height)); }

    RectTransform& Still() const { return view->imageDisplay->Transform(); }
    Vector2 DialogSize() const { return view->dialogPopupParent->SizeDelta(); }

    // Declared before the window, so the engine run is there before the window is made and is
    // destroyed after it.
    EngineRun run;
    Window window;
    StoryPlayerView* view = nullptr;
};

TEST_F(StoryPlayerViewImageTest, AShownImageFitsTheScreenWholeAndTheDialogueContainerCoversIt) {
    struct Case {
        Vector2 screen;
        int width, height;
        Vector2 shown;
    };
    // The image is scaled by the smaller of the two side ratios, up as well as down. For 1920 x
    // 1080 on a 1080 x 1920 screen these are 0.5625 and about 1.78, so it shows as 1080 x 607.5;
    // 960 x 540 on 1920 x 1080 is doubled.
    for (const Case& c : {Case{{1080, 1920}, 1920, 1080, {1080, 607.5f}}, Case{{1920, 1080}, 1080, 1920, {607.5f, 1080}},
                          Case{{1920, 1080}, 960, 540, {1920, 1080}}}) {
        Build(c.screen);
        view->SetImage(Picture(c.width, c.height));
        view->ShowImage();
        EXPECT_EQ(Still().SizeDelta(), c.shown) << c.width << "x" << c.height;
        // Build stretches the still over the canvas, and with stretched anchors SizeDelta would be
        // relative to the parent. The view must centre the anchors for the fitted size to be the
        // real one.
        EXPECT_EQ(Still().AnchorMin(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(Still().AnchoredPosition(), (Vector2{0, 0}));
        EXPECT_EQ(DialogSize(), c.shown) << "the dialogue box lies over the picture";
        EXPECT_TRUE(view->imageDisplay->RaycastTarget());
        EXPECT_FALSE(view->videoDisplay->Object().ActiveSelf()) << "the video picture is off";
        EXPECT_EQ(view->CurrentDisplayType(), VideoNodeDisplayType::Image);
    }
}

TEST_F(StoryPlayerViewImageTest, AClearedImageGivesTheDialogueContainerBackToTheVideo) {
    Build({1920, 1080});
    view->SetImage(Sprite{});
    EXPECT_EQ(view->CurrentDisplayType(), VideoNodeDisplayType::Video) << "no sprite, no change";

    view->SetImage(Picture(1080, 1920));
    view->ShowImage();
    view->ClearImage();
    EXPECT_FALSE(view->imageDisplay->GetSprite());
    EXPECT_FALSE(view->imageDisplay->RaycastTarget());
    EXPECT_EQ(view->CurrentDisplayType(), VideoNodeDisplayType::Image) << "the type stays";

    // ShowImage switched the video picture off and ClearImage does not switch it on again, so this
    // is done by hand before the alignment can choose it.
    view->videoDisplay->Object().SetActive(true);
    view->AlignDialogContainerToActiveDisplay();
    EXPECT_EQ(DialogSize(), (Vector2{640, 360}));
    EXPECT_EQ(view->dialogPopupParent->AnchoredPosition(), (Vector2{0, 12}));
}

TEST_F(StoryPlayerViewImageTest, ShowingByTypeSwapsThePictures) {
    Build({1920, 1080});
    view->ShowContentByType(VideoNodeDisplayType::Auto);
    EXPECT_FALSE(view->imageDisplay->Object().ActiveSelf()) << "no clip and no image: nothing changes";
    EXPECT_EQ(view->videoContainer->Alpha(), 1);

    // With an image set and still no clip, Auto now settles on the image.
    view->SetImage(Picture(16, 9));
    view->ShowContentByType(VideoNodeDisplayType::Auto);
    EXPECT_TRUE(view->imageDisplay->Object().ActiveSelf());
    EXPECT_FALSE(view->videoDisplay->Object().ActiveSelf());

    view->HideImage();
    EXPECT_FALSE(view->imageDisplay->Object().ActiveSelf());
    EXPECT_FALSE(view->imageDisplay->RaycastTarget());
}

TEST_F(StoryPlayerViewImageTest, WithoutAnImageShowingStillRaisesTheVideoLayer) {
    Build({1920, 1080});
    // Without an image component ShowImage has nothing to show, yet it must still restore the
    // container's alpha and raycasts. The dialogue container then takes the 640 x 360 of the video
    // picture.
    view->imageDisplay = nullptr;
    view->videoContainer->SetAlpha(0);
    view->videoContainer->SetBlocksRaycasts(false);
    view->ShowImage();
    EXPECT_EQ(view->videoContainer->Alpha(), 1);
    EXPECT_TRUE(view->videoContainer->BlocksRaycasts());
    EXPECT_EQ(DialogSize(), (Vector2{640, 360})) << "aligned with the video picture";
}

}  // namespace
}  // namespace Reelplot::Testing
