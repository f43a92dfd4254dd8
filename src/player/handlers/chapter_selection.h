#pragma once

namespace Reelplot {

/// The chapter selection screen as an ended story reaches it when there is no in-play screen to hand over through.
/// The menus implement it and the app connects it as `Port<ChapterSelection>`.
class ChapterSelection {
public:
    virtual ~ChapterSelection() = default;

    /// Whether the screen is in the scene and active.
    virtual bool IsSelectionActive() = 0;
    /// Shows every chapter of the chapter manager, with no return action and outside any collection.
    virtual void ShowAllChapters() = 0;
};

}  // namespace Reelplot
