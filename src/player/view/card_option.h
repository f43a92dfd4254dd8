#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/card_node.h"
#include "story/story_data.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// One card on the in-play screen: its picture at the node's size, whether it can be taken (a locked card shows its
/// conditions in red at half opacity and cannot be tapped), and on a tap its select animation and its report.
class CardOption : public Component {
public:
    Handle<Image> cardImage;
    Handle<Button> cardButton;
    NodeRef<CardNode> cardData;
    /// The hint panel of a locked card; may be unset.
    Handle<GameObject> hintContainer;
    Handle<Text> hintText;
    /// The card's name under its picture: the node's description, else its title; may be unset.
    Handle<Text> titleText;
    Handle<RectTransform> rectTransform;
    Handle<CanvasGroup> canvasGroup;
    Handle<CanvasGroup> hintCanvasGroup;

    /// The card and its first next node id, empty when it has none.
    Event<NodeRef<CardNode>, std::string> OnCardClicked;
    /// Availability as last computed.
    bool conditionsMet = true;

    void Initialize(NodeRef<CardNode> data);
    void UpdateConditionsAndHint();
    /// Every card under this card's parent can no longer be tapped, keeping its look.
    void DisableAllCardButtons();
    /// The fly-to-centre animation.
    void PlaySelectionAnimation();

    /// The lines of a locked card's hint: its message, else one line per condition.
    static std::string BuildHintText(const CardNode& node);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnCardClickedInternal();
    void LoadCardImage();
    void ShowSprite(const SpriteRef& sprite);
    void ShowTitle();
    void ApplySize();
    void RaiseClicked();
    Routine PlaySelectAnimationAndInvoke();
    Routine PlaySelectAnimation();
    Routine CardSelectionAnimation();
};

}  // namespace Reelplot
