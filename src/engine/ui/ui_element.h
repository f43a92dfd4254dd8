#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

class CanvasGroup;

/// What a style class gives the elements that carry it: `apply` styles the element's own widgets as the class is
/// added, and a change of opacity glides over `opacitySeconds` (at once when 0).
struct UiStyle {
    std::function<void(GameObject&)> apply;
    float opacitySeconds = 0;
};

/// An element of a UI document as its controller handles it: shown or out of the layout (`display`), its opacity,
/// its style classes, and a scheduler of actions in real milliseconds. Any object below a document can be one:
/// `UiElement::Of(object)` adds the component when it lacks it.
class UiElement final : public Component {
public:
    static UiElement& Of(GameObject& object);

    bool Display() const;
    void SetDisplay(bool shown);

    float Opacity() const;
    /// Glides there when a class of the element has an opacity transition, unless the element is hidden or was
    /// shown in this frame.
    void SetOpacity(float opacity);

    const std::vector<std::string>& ClassList() const { return classes; }
    bool ClassListContains(std::string_view className) const;
    /// Styles the element by the document's style of that class, when it has one.
    void AddToClassList(std::string className);

    /// Runs `action` after `delayMs` milliseconds of real time (0: in this call's frame, at the next routine step),
    /// unless the element is hidden or destroyed first.
    void Schedule(std::function<void()> action, int delayMs);

    void OnDestroy() override;

private:
    CanvasGroup& Group();
    float OpacitySeconds() const;
    Routine RunLater(std::function<void()> action, int delayMs);

    std::vector<std::string> classes;
    Handle<CanvasGroup> group;
    std::int64_t shownAtFrame = -1;
};

}  // namespace Reelplot::Engine
