/*
 * Collects engine log lines in a bounded list, on an object that exists only in development
 * launches and starts hidden. The constructor subscribes to the log; each line then passes through
 * Append, which raises OnLinesChanged for whoever displays the list.
 */
#include "foundation/debug_console.h"

#include "engine/base/launch_options.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "foundation/engine_log_output.h"

namespace Reelplot {

DebugConsole* DebugConsole::CreateForDevelopmentBuild() {
    if (!Launch().development)
        return nullptr;
    // Kept across scene loads: each scene that asks again gets the run's one console, lines and all.
    if (DebugConsole* existing = FindObjectOfType<DebugConsole>(true))
        return existing;
    // The name and the tag are what DebugConfigLoader finds the console by.
    GameObject& object = GameObject::Create(std::string(ObjectName));
    object.SetTag(std::string(ObjectTag));
    DontDestroyOnLoad(object);
    DebugConsole& console = object.AddComponent<DebugConsole>();
    object.SetActive(false);
    return &console;
}

DebugConsole::DebugConsole() {
    AddEngineLogListener(this, [this](LogKind kind, std::string_view text) { Append(kind, text); });
}

void DebugConsole::Append(LogKind kind, std::string_view text) {
    lines.push_back({kind, std::string(text)});
    // With maxLines at 0 or below, the newest line is still kept.
    while (static_cast<int>(lines.size()) > std::max(maxLines, 1))
        lines.pop_front();
    OnLinesChanged.Raise();
}

void DebugConsole::Clear() {
    lines.clear();
    OnLinesChanged.Raise();
}

bool DebugConsole::IsShown() const {
    return Object().ActiveSelf();
}

void DebugConsole::SetShown(bool shown) {
    Object().SetActive(shown);
}

}  // namespace Reelplot
