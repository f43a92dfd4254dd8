/*
 * Builds the core managers on one persistent object and decides at start whether the player goes
 * directly into a chapter. `Awake` registers the instance and adds the managers; `Start` runs
 * later and, if the setting asks for it, hides the chapter selector and starts the routine that
 * waits for the chapter list. The panel helpers here also serve that routine, which brings the
 * selector back when no chapter can be entered.
 */
#include "progress/game_managers.h"

#include "engine/ui/ui_screen.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "progress/bgm_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/sign_in_manager_setup.h"
#include "story/variable_manager.h"

namespace Reelplot {
namespace {

// A manager already on the object is kept, with whatever settings it carries.
template <class Manager>
void AddUnlessCarried(GameObject& object) {
    if (!object.GetComponent<Manager>())
        object.AddComponent<Manager>();
}

}  // namespace

GameManagers* GameManagers::Instance() {
    return SingleInstance<GameManagers>::Registered();
}

void GameManagers::Awake() {
    if (!SingleInstance<GameManagers>::Register(*this)) {
        // Keeps `OnDestroy` of the extra copy from unregistering the real instance.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    InitializeManagers();
    UiScreen::SetClearColor({0, 0, 0, 1});
}

void GameManagers::OnDestroy() {
    if (!duplicate)
        SingleInstance<GameManagers>::Unregister(*this);
}

void GameManagers::InitializeManagers() {
    // Comes before the managers are added, so their creation code already finds the configuration
    // initialized.
    GameGlobalConfig::Initialize();
    // Each runs its own creation as it is added, before the next: the chapter manager's start-up finds the
    // variables and checkpoints already there.
    GameObject& object = Object();
    AddUnlessCarried<VariableManager>(object);
    AddUnlessCarried<CheckpointManager>(object);
    AddUnlessCarried<ChapterManager>(object);
    AddUnlessCarried<BGMManager>(object);
    // Sign-in is optional: with nothing behind the port, this step is skipped.
    if (SignInManagerSetup* signIn = Port<SignInManagerSetup>::Get())
        signIn->EnsureSignInManager(object);
}

void GameManagers::Start() {
    // Whatever the scene set up meanwhile, the story plays over black.
    UiScreen::SetClearColor({0, 0, 0, 1});
    if (!GameGlobalConfig::IsGoStraightToGame())
        return;
    LogManager::Log("[Entry] 直接进入游戏：隐藏选章界面，等待章节列表后进入章节");
    SetPanelActive(chapterSelectorPanel, false);
    StartRoutine(WaitChapterListThenLoadDefaultChapter());
}

void GameManagers::SetPanelActive(const Handle<GameObject>& panel, bool active) {
    // An empty handle is skipped, so a scene may leave a panel unset.
    if (panel)
        panel->SetActive(active);
}

void GameManagers::ShowChapterSelector() {
    SetPanelActive(chapterSelectorPanel, true);
    SetPanelActive(storyPlayerPanel, false);
}

// An empty list counts as not ready; `ChooseEntry` relies on this when it takes the first chapter.
bool GameManagers::ChapterListReady(ChapterManager& chapters) {
    const std::shared_ptr<ChapterList>& list = chapters.GetChapterList();
    return list && !list->chapters.empty();
}

// Thins the log out: with a limit of 120, only frames 1, 30, 60, 90, 119 and 120 are reported.
bool GameManagers::IsReportedWaitFrame(int frame) {
    return frame == 1 || frame % 30 == 0 || frame == MaxWaitFramesForChapterList - 1 ||
           frame == MaxWaitFramesForChapterList;
}

}  // namespace Reelplot
