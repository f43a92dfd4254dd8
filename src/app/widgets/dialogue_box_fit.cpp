#include "app/widgets/dialogue_box_fit.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "player/view/dialog_popup.h"

#include <algorithm>

namespace Reelplot {

using namespace Engine;

namespace {

/// Steps of type size tried, from the line's own downwards, for a dialogue too long for the box.
constexpr float FontStep = 2;
/// Wide enough for any one character on one line.
constexpr float OneLineWidth = 10000;

}  // namespace

void DialogueBoxFit::LateUpdate() {
    DialogPopup* box = popup.Get();
    Text* text = line.Get();
    const GameObject* layer = Object().Parent();
    if (!box || !text || !layer)
        return;
    if (fullFontSize <= 0)
        fullFontSize = text->FontSize();
    RectTransform& own = Transform();
    std::vector<std::string> segments = box->SegmentsInFull();
    const float width = text->Transform().Rect().width;
    // The room up to the top of the layer from where the box rests.
    const float room = layer->Transform().Rect().height * (1 - own.AnchorMin().y) - topMargin;
    if (width <= 0 || (segments == fitted && width == fittedWidth && room == fittedRoom))
        return;

    const float lineHeight = LineHeight(fullFontSize);
    const float least = chrome + static_cast<float>(minLines) * lineHeight;
    const float most = std::min(chrome + static_cast<float>(maxLines) * lineHeight, room);
    float fontSize = fullFontSize;
    float needed = NeededHeight(segments, width, fontSize);
    while (chrome + needed > most && fontSize > minFontSize) {
        fontSize = std::max(fontSize - FontStep, minFontSize);
        needed = NeededHeight(segments, width, fontSize);
    }
    // What is still too long in the smallest type takes the whole room, and runs past the box's foot beyond it.
    const float height = std::min(std::max(chrome + needed, least), room);
    text->SetFontSize(fontSize);
    own.SetSizeDelta({own.SizeDelta().x, std::max(height, 0.0f)});

    fitted = std::move(segments);
    fittedWidth = width;
    fittedRoom = room;
}

float DialogueBoxFit::NeededHeight(const std::vector<std::string>& segments, float width, float fontSize) const {
    Text& text = *line;
    const std::string shown = text.GetText();
    const float shownSize = text.FontSize();
    text.SetFontSize(fontSize);
    float needed = 0;
    for (const std::string& segment : segments) {
        text.SetText(segment);
        needed = std::max(needed, text.PreferredHeightAt(width));
    }
    text.SetText(shown);
    text.SetFontSize(shownSize);
    return needed;
}

float DialogueBoxFit::LineHeight(float fontSize) const {
    Text& text = *line;
    const std::string shown = text.GetText();
    const float shownSize = text.FontSize();
    text.SetFontSize(fontSize);
    text.SetText("字");
    const float height = text.PreferredHeightAt(OneLineWidth);
    text.SetText(shown);
    text.SetFontSize(shownSize);
    return height;
}

}  // namespace Reelplot
