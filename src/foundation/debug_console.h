#pragma once

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <deque>
#include <string>
#include <string_view>

namespace Reelplot {

/// The data side of the in-game debug console of a development build: the latest lines that passed the log's filter
/// to the engine's log, and whether the console shows. Its on-screen panel reads `Lines` and follows
/// `OnLinesChanged`; the debug configuration shows or hides it by activating its object.
class DebugConsole : public Component {
public:
    static constexpr std::string_view ObjectName = "[DebugConsole]";
    static constexpr std::string_view ObjectTag = "DebugConsole";

    struct Line {
        LogKind kind = LogKind::Info;
        std::string text;

        bool operator==(const Line&) const = default;
    };

    int maxLines = 500;

    Event<> OnLinesChanged;

    /// The run's console: made on its own object the first time, kept across scene loads and hidden until the debug
    /// configuration shows it; later calls give the same one. Only in a development build (started with --dev); null
    /// otherwise.
    static DebugConsole* CreateForDevelopmentBuild();

    const std::deque<Line>& Lines() const { return lines; }
    void Clear();
    bool IsShown() const;
    void SetShown(bool shown);
    void Toggle() { SetShown(!IsShown()); }

    /// Listens from creation: a console made while the scene is built, and hidden at once, wakes only when first
    /// shown, and would miss every line written before.
    DebugConsole();

private:
    void Append(LogKind kind, std::string_view text);

    std::deque<Line> lines;
};

}  // namespace Reelplot
