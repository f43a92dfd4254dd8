#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"

#include <string>

namespace Reelplot::Testing {

/// A dialogue box with only its panel and text, made the screen's current one and showing `text`.
inline DialogPopup& ShowDialogBox(StoryPlayerView& view, const std::string& text) {
    const ObjectTemplate boxTemplate{"DialogPopup", [](GameObject& root) {
                                         DialogPopup& box = root.AddComponent<DialogPopup>();
                                         box.dialogPanel = &GameObject::Create("Panel", &root).Transform();
                                         box.dialogText = &GameObject::Create("Text", &root).AddComponent<Text>();
                                     }};
    DialogPopup& box = *Instantiate(boxTemplate, &view.Object()).GetComponent<DialogPopup>();
    box.ResetState();
    box.Show(text, "", "");
    view.currentDialogPopup = &box;
    return box;
}

}  // namespace Reelplot::Testing
