#include "app/templates/menu_templates.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"
#include "progress/progress_run.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// The chapter selection built by its template on the selector panel.
class MenuTemplatesTest : public ProgressRun {
protected:
    void Open() {
        for (int index = 1; index <= 3; ++index)
            WriteStory("c" + std::to_string(index),
                       R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s", "nextNodeIds": []}]})");
        Start();
        screen = Instantiate(ChapterSelectScreenTemplate(), selector).GetComponent<ChapterSelectController>();
        run->Seconds(1);
    }

    /// The chapters whose tiles show the selection frame.
    std::vector<std::string> FramedChapters() const {
        std::vector<std::string> framed;
        for (const Handle<ChapterItemController>& tile : screen->ChapterItemControllers())
            if (GameObject* frame = tile->Object().FindChild("ChapterCard/SelectedFrame"); frame && frame->ActiveSelf())
                framed.push_back(tile->GetChapterData()->chapterId);
        return framed;
    }

    ChapterSelectController* screen = nullptr;
};

TEST_F(MenuTemplatesTest, OnlyTheSelectedChaptersTileIsFramedAlsoAfterAReturnFromAStory) {
    WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2", false) + "," + Chapter("c3") + "]", "c1");
    Open();
    EXPECT_EQ(screen->GetCurrentSelectedChapterId(), "c1");
    EXPECT_THAT(FramedChapters(), ElementsAre("c1"));

    // Back from chapter one as the story's view hands over: the screen is shown, then told which chapter ended. The
    // default refresh of that showing highlights the focus chapter late, after the return has moved on to the next.
    screen->Object().SetActive(false);
    run->Frames(1);
    screen->Object().SetActive(true);
    screen->ReturnToChapterSelect("c1");
    run->Seconds(1);
    EXPECT_EQ(screen->GetCurrentSelectedChapterId(), "c2");
    EXPECT_THAT(FramedChapters(), ElementsAre("c2"));
}

}  // namespace
}  // namespace Reelplot::Testing
