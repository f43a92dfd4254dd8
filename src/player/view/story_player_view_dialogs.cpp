// The screen's side of the dialogue box, the AI thinking notice and the AI text input: creating, replacing, hiding
// and destroying them.
#include "player/view/story_player_view.h"

namespace Reelplot {

void StoryPlayerView::ShowDialogPopup(const std::string& /*text*/, const std::string& /*audioPath*/,
                                      std::function<void()> /*onDialogClick*/,
                                      std::function<void()> /*onDialogComplete*/,
                                      std::function<void()> /*onDialogTypingComplete*/,
                                      const std::string& /*speaker*/) {}

void StoryPlayerView::HideDialogPopup() {}

void StoryPlayerView::ForceCleanupAllDialogs() {}

void StoryPlayerView::ShowAIThinkingPopup(const std::string& /*message*/) {}

void StoryPlayerView::HideAIThinkingPopup() {}

Handle<SimpleTextInputDialog>
StoryPlayerView::ShowAIInputDialog(const std::string& /*title*/, const std::string& /*placeholder*/,
                                   const std::string& /*defaultValue*/, std::function<void(std::string)> /*onConfirm*/,
                                   std::function<void()> /*onCancel*/, const std::string& /*characterId*/) {
    return {};
}

}  // namespace Reelplot
