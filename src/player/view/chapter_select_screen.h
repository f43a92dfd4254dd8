#pragma once

#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

/// The chapter selection screen, as the in-play screen hands the player back to it after a story, or an ended story
/// reaches it when there is no in-play screen. The menus implement it; the scene sets the view's reference to it and
/// connects it as `Port<ChapterSelectScreen>`.
class ChapterSelectScreen {
public:
    virtual ~ChapterSelectScreen() = default;

    /// The screen's object, which the view activates (and whose canvas it enables) before handing over.
    virtual GameObject& ScreenObject() = 0;
    /// Shows the selection after a story, scrolled to the chapter after the one that ended.
    virtual void ReturnToChapterSelect(const std::string& completedChapterId) = 0;
    /// Whether the screen is in the scene and active.
    virtual bool IsSelectionActive() = 0;
    /// Shows every chapter of the chapter manager, with no return action and outside any collection.
    virtual void ShowAllChapters() = 0;
};

}  // namespace Reelplot
