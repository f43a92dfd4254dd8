#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class Text;
}  // namespace Engine

class DialogPopup;

/// Sizes the dialogue box to its dialogue: as tall as the longest of its segments needs once typed in full, so that
/// a short line gets a short box and the box holds still while the lines type and follow one another. It keeps
/// between `minLines` and `maxLines` lines of the line's own type; a dialogue that needs more is set in a smaller
/// type, down to `minFontSize`, and the box never reaches past the top of the layer it stands in.
class DialogueBoxFit : public Engine::Component {
public:
    Engine::Handle<DialogPopup> popup;
    /// The typed line, inside the box, whose height follows the box's.
    Engine::Handle<Engine::Text> line;
    /// Canvas units of the box beside the line's own area: the speaker band and the margins.
    float chrome = 0;
    int minLines = 2;
    int maxLines = 5;
    float minFontSize = 26;
    /// Canvas units kept free above the box, under the top of its layer.
    float topMargin = 24;

    void LateUpdate() override;

private:
    /// The height the line needs for every segment at this font size, in canvas units.
    float NeededHeight(const std::vector<std::string>& segments, float width, float fontSize) const;
    float LineHeight(float fontSize) const;

    std::vector<std::string> fitted;
    float fittedWidth = -1;
    float fittedRoom = -1;
    float fullFontSize = 0;
};

}  // namespace Reelplot
