/*
 * Places the chapter selection with its music and the web-preview service, publishing both the
 * screen and the service through ports, and separately registers the two start hooks of the boot
 * splash.
 */
#include "app/scenes/menu_screens.h"

#include "app/templates/menu_templates.h"
#include "devtools/web_preview_entry_bootstrap.h"
#include "engine/media/audio_source.h"
#include "engine/scene/scene.h"
#include "foundation/port.h"
#include "menus/chapter_select_controller.h"
#include "menus/startup_splash_runner.h"
#include "progress/preview_entry.h"

namespace Reelplot {

ChapterSelectController& PlaceMenuScreens(GameObject& chapterSelectCanvas, GameObject& storyPlayerObject) {
    // Outside the screen, which hides itself as a chapter starts while its music fades on.
    Engine::AudioSource& music = GameObject::Create("ChapterSelectMusic").AddComponent<Engine::AudioSource>();
    // Placing the source starts no sound by itself; once played, the track repeats.
    music.SetPlayOnAwake(false);
    music.SetLoop(true);

    GameObject& screenObject = Instantiate(ChapterSelectScreenTemplate(), &chapterSelectCanvas);
    ChapterSelectController& screen = *screenObject.GetComponent<ChapterSelectController>();
    screen.storyPlayer = storyPlayerObject;
    screen.backgroundMusicSource = music;
    // Replay handling finds the hub through this port, to hide it and bring it back.
    Port<ChapterSelectScreen>::Connect(screen);

    WebPreviewEntryService& preview = GameObject::Create("WebPreviewEntry").AddComponent<WebPreviewEntryService>();
    Port<PreviewEntry>::Connect(preview);
    return screen;
}

void RegisterMenuStartHooks() {
    // The flag picks the moment: false runs a hook before the first scene loads, true once it is
    // up.
    Engine::Application::AddStartHook(false, StartupSplashRunner::PrewarmSplashConfigBeforeSceneLoad);
    Engine::Application::AddStartHook(true, StartupSplashRunner::Bootstrap);
}

}  // namespace Reelplot
