#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <memory>
#include <optional>
#include <string>

namespace Reelplot {

struct ChapterData;
class ChapterManager;

/// Brings the game's core managers up on its own object, which outlives scene loads, and, when the global setting
/// to go straight to the game is on, skips the chapter selection screen and enters a chapter at once: the last
/// played one from its checkpoint, else the default one from its start node, else the chapter selector.
///
/// Placed in the first scene; a second copy removes itself.
class GameManagers : public Component {
public:
    static constexpr int MaxWaitFramesForChapterList = 120;

    /// The chapter selection screen's panel, and the panel of the story player and its view.
    Handle<GameObject> chapterSelectorPanel;
    Handle<GameObject> storyPlayerPanel;

    /// The registered instance; never searched for or made.
    static GameManagers* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeManagers();
    Routine WaitChapterListThenLoadDefaultChapter();

private:
    struct EntryChoice;

    static bool ChapterListReady(ChapterManager& chapters);
    static bool IsReportedWaitFrame(int frame);
    /// Sets `listReady` once the chapter list is there; shows the chapter selection when it never comes.
    Routine WaitForChapterList(Handle<ChapterManager> chapters, std::shared_ptr<bool> listReady);
    /// Enters the chapter that a preview address asks for; false when none asks or it cannot be entered.
    bool EnterPreviewChapterIfAsked(ChapterManager& chapters);
    void EnterLastOrDefaultChapter(ChapterManager& chapters);
    /// The stored last played chapter, else the one the loaded checkpoints point to.
    static std::optional<std::string> LastPlayedChapterId();
    static EntryChoice ChooseEntry(ChapterManager& chapters, ChapterData* lastChapter, ChapterData* defaultChapter);
    bool TryEnterPreviewChapter(ChapterManager& chapters);
    void EnterChosenChapter(ChapterManager& chapters, const EntryChoice& choice);
    void ShowChapterSelector();
    static void SetPanelActive(const Handle<GameObject>& panel, bool active);

    bool duplicate = false;
};

}  // namespace Reelplot
