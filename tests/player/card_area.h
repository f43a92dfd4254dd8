#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "player/view/card_option.h"
#include "player/view/story_player_view.h"

#include <string>
#include <vector>

namespace Reelplot::Testing {

/// Gives the screen a card area as the scene would: a scroll view with its content, closed, and a card template
/// with a picture, a hint panel and an ad badge.
inline void AddCardArea(StoryPlayerView& view) {
    GameObject& area = GameObject::Create("CardScrollView", &view.Object());
    ScrollRect& scroll = area.AddComponent<ScrollRect>();
    scroll.SetContent(&GameObject::Create("Content", &area).Transform());
    view.cardScrollView = &scroll;
    view.cardOptionPrefab = {"Card", [](GameObject& card) {
                                 CardOption& option = card.AddComponent<CardOption>();
                                 option.cardButton = &card.AddComponent<Button>();
                                 option.cardImage = &GameObject::Create("Picture", &card).AddComponent<Image>();
                                 GameObject& hint = GameObject::Create("Hint", &card);
                                 option.hintContainer = &hint;
                                 option.hintText = &GameObject::Create("Text", &hint).AddComponent<Text>();
                                 GameObject::Create("ADIcon", &card).SetActive(false);
                             }};
    area.SetActive(false);
}

/// The node ids of the live cards on the screen, in order; those cleared this frame are left out.
inline std::vector<std::string> CardsOn(const StoryPlayerView& view) {
    std::vector<std::string> ids;
    const GameObject& content = view.cardScrollView->Content()->Object();
    for (int index = 0; index < content.ChildCount(); ++index)
        if (GameObject& child = content.Child(index); !child.IsMarkedForDestruction())
            if (const CardOption* card = child.GetComponent<CardOption>())
                ids.push_back(card->cardData->nodeId);
    return ids;
}

/// The widget of a card on the screen.
inline CardOption& CardOn(const StoryPlayerView& view, const std::string& id) {
    return *view.cardScrollView->Content()
                ->Object()
                .FindChild(std::string(CardOptionPrefix) + id)
                ->GetComponent<CardOption>();
}

}  // namespace Reelplot::Testing
