/*
 * Tests the chapter row as a carousel that comes to rest on whole pages. The fixture writes the
 * chapters, builds the selection screen and attaches the controller to its scroll view; the
 * controller then sizes the pages, places the row and glides it after a drag or a page button.
 * Positions are normalized from 0 at the first page to 1 at the last, so a page's place is its
 * index times the spacing. Glides are checked by letting time run between a call and the readings.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/size_fitters.h"
#include "menus/automatic_adsorption_controller.h"
#include "menus_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// The chapter selection's row as a carousel: its scroll view an 800 x 300 viewport, page buttons, and a
/// decoration that dims while the row moves.
class ChapterCarousel : public MenusRun {
protected:
    AutomaticAdsorptionController& Open(int unlocked, int locked) {
        std::vector<std::string> records;
        // Numbers start at 1 and the locked chapters come last: with 3 and 2, c1 to c3 are open
        // and c4 and c5 are locked.
        for (int index = 1; index <= unlocked + locked; ++index)
            records.push_back(Chapter("c" + std::to_string(index), index > unlocked));
        WriteChapters(records);
        Start();
        AddScreen([this](ChapterSelectController& chapters) {
            GameObject& view = chapters.scrollRect->Object();
            view.Transform().SetSizeDelta({800, 300});
            // A row that grows with its pages, from the viewport's left edge.
            Engine::RectTransform& row = *chapters.chapterContainer;
            row.SetAnchors({0, 0}, {0, 1});
            row.SetPivot({0, 0.5f});
            HorizontalLayoutGroup& layout = row.Object().AddComponent<HorizontalLayoutGroup>();
            // With child control and forced expansion off, the layout places the pages but leaves
            // them the size that the carousel gives them.
            layout.SetChildControlWidth(false);
            layout.SetChildControlHeight(false);
            layout.SetChildForceExpandWidth(false);
            layout.SetChildForceExpandHeight(false);
            row.Object().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
            carousel = &view.AddComponent<AutomaticAdsorptionController>();
            carousel->chapterSelector = chapters;
            carousel->DecorateUI = GameObject::Create("Decoration", &chapters.Object());
            carousel->LastPageButton = GameObject::Create("Last", &chapters.Object()).AddComponent<Button>();
            carousel->NextPageButton = GameObject::Create("Next", &chapters.Object()).AddComponent<Button>();
        });
        run->Seconds(1);
        return *carousel;
    }

    float Position() const { return screen->scrollRect->HorizontalNormalizedPosition(); }
    // The decoration is created without a canvas group, so this reading relies on the controller
    // having added one.
    float Decoration() const { return carousel->DecorateUI->GetComponent<Engine::CanvasGroup>()->Alpha(); }

    // Sets the row down at a position and reports just the end of a drag, which is what starts the
    // glide to a page.
    void Drop(float position) {
        screen->scrollRect->SetHorizontalNormalizedPosition(position);
        Engine::PointerEventData event;
        carousel->OnEndDrag(event);
    }

    AutomaticAdsorptionController* carousel = nullptr;
};

TEST_F(ChapterCarousel, EachChapterIsAPageAsWideAsTheViewAndTheRowOpensOnTheSelectedOne) {
    AutomaticAdsorptionController& pages = Open(3, 2);
    EXPECT_EQ(pages.ItemsCount(), 5);
    // Five pages have four gaps between them, so the spacing is 1 / 4.
    EXPECT_FLOAT_EQ(pages.Space(), 0.25f);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(screen->ChapterItems()[index]->Transform().Rect().Size(), (Vector2{800, 300})) << index;
    EXPECT_TRUE(pages.LastPageButton->Object().ActiveSelf());
    EXPECT_TRUE(pages.NextPageButton->Object().ActiveSelf());
    const std::optional<std::string> selected = screen->GetCurrentSelectedChapterId();
    ASSERT_TRUE(selected);
    // The page is worked out from the id: "c3" gives 3, then index 2, then position 0.25 x 2 =
    // 0.5. The test thus holds for whichever chapter is selected.
    const int page = std::stoi(selected->substr(1)) - 1;
    EXPECT_EQ(pages.Index(), page);
    EXPECT_FLOAT_EQ(Position(), 0.25f * page);
}

TEST_F(ChapterCarousel, ALetGoGlidesToTheNearestPageTheLaterOnATieAndThePageButtonsGoRound) {
    AutomaticAdsorptionController& pages = Open(3, 0);
    // Three pages lie at 0, 0.5 and 1, and the tie at 0.25 goes to page 1. After a quarter of a
    // second the row is still moving, and after half a second it has arrived.
    Drop(0.25f);  // Exactly between the first two pages.
    run->Seconds(0.25f);
    EXPECT_TRUE(pages.IsGliding());
    EXPECT_FLOAT_EQ(Decoration(), AutomaticAdsorptionController::MovingDecorationAlpha);
    run->Seconds(0.25f);
    EXPECT_FALSE(pages.IsGliding());
    EXPECT_EQ(pages.Index(), 1);
    EXPECT_FLOAT_EQ(Position(), 0.5f);
    // The decoration brightens again after the row has stopped, so it is given a little more time.
    run->Seconds(0.3f);
    EXPECT_FLOAT_EQ(Decoration(), 1);

    // A drag while a glide runs stops it where it is.
    pages.NextPage();
    // A few frames put the row between pages 1 and 2 without letting it arrive.
    run->Frames(3);
    Engine::PointerEventData event;
    pages.OnBeginDrag(event);
    const float stopped = Position();
    EXPECT_GT(stopped, 0.5f);
    EXPECT_LT(stopped, 1);
    run->Seconds(0.5f);
    EXPECT_FLOAT_EQ(Position(), stopped);

    struct Step {
        void (AutomaticAdsorptionController::*turn)();
        int index;
    };
    // The interrupted glide had already made page 2 the current one, so the next turn wraps to 0.
    // LastPage() means the page before: from 0 it wraps to 2, then goes to 1. Each turn is given
    // its full glide before the next.
    for (const Step step :
         {Step{&AutomaticAdsorptionController::NextPage, 0}, Step{&AutomaticAdsorptionController::LastPage, 2},
          Step{&AutomaticAdsorptionController::LastPage, 1}}) {
        (pages.*step.turn)();
        run->Seconds(0.5f);
        EXPECT_EQ(pages.Index(), step.index);
        EXPECT_FLOAT_EQ(Position(), 0.5f * step.index);
    }
    // Indexes out of range are clamped to the nearest end, here 0 and 2, and do not wrap as the
    // buttons do.
    pages.JumpToPage(-4);
    EXPECT_EQ(pages.Index(), 0);
    pages.JumpToPage(9);
    EXPECT_EQ(pages.Index(), 2);
}

TEST_F(ChapterCarousel, ASinglePageHidesThePageButtonsAndAGlideWithoutTimeArrivesAtOnce) {
    AutomaticAdsorptionController& pages = Open(1, 0);
    EXPECT_FALSE(pages.LastPageButton->Object().ActiveSelf());
    EXPECT_FALSE(pages.NextPageButton->Object().ActiveSelf());
    // A single page has no gap to divide by, so the spacing is 0 and any drop leads back to
    // position 0.
    EXPECT_FLOAT_EQ(pages.Space(), 0);
    Drop(0.7f);
    run->Seconds(0.5f);
    EXPECT_FLOAT_EQ(pages.TargetPosX(), 0);
    EXPECT_EQ(pages.Index(), 0);

    // With no move time there must be no glide at all, not even for a frame, so the state is read
    // right after the call. The next page after the sole page is that page itself.
    pages.moveTime = 0;
    pages.NextPage();
    EXPECT_FALSE(pages.IsGliding());
    EXPECT_FLOAT_EQ(pages.TargetPosX(), 0);
}

}  // namespace
}  // namespace Reelplot::Testing
