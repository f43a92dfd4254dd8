#pragma once

#include "engine/base/handle.h"
#include "engine/input/key.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

#include <vector>

namespace Reelplot {

class DebugConsole;
class DebugCommandLine;

/// The on-screen side of the debug console: a translucent list of its latest lines, scrolled to the newest, and the
/// command line that runs the registered by-hand operations, shown while the console is. `toggleKey` and its button
/// (日志, in the developer menu) show and hide it.
class DebugConsolePanel : public Component {
public:
    /// The most lines the list holds; older ones stay in the console only.
    int visibleLines = 80;
    Engine::Key toggleKey = Engine::Key::F8;

    /// Builds the panel and its 日志 button on `canvas`, reading `console`.
    static DebugConsolePanel& Create(GameObject& canvas, DebugConsole& console);

    void Start() override;
    void Update() override;

private:
    void ShowFollowingTheConsole();
    void Refresh();
    Routine ScrollToNewest();
    Engine::Text& LineText(std::size_t index);

    Handle<DebugConsole> console;
    Handle<GameObject> list;
    Handle<Engine::ScrollRect> scroll;
    Handle<GameObject> content;
    Handle<DebugCommandLine> commandLine;
    std::vector<Handle<Engine::Text>> lineTexts;
    bool stale = true;
};

}  // namespace Reelplot
