/*
 * Drives the story's currency bar from the node events: a played video node expands the bar,
 * collapses it or leaves it alone. Both active paths first resolve one target bar, whose handle is
 * kept between nodes. Hiding touches that bar alone, while showing also switches off the other
 * bars in scope.
 */
#include "player/handlers/currency_view_visibility_handler.h"

#include "economy/currency_view.h"
#include "engine/scene/scene.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

// Removing first keeps a single registration when subscribing runs twice; otherwise one node would
// be handled once per registration.
void CurrencyViewVisibilityHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &CurrencyViewVisibilityHandler::OnVideoNodePlayed);
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &CurrencyViewVisibilityHandler::OnVideoNodePlayed);
}

void CurrencyViewVisibilityHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &CurrencyViewVisibilityHandler::OnVideoNodePlayed);
}

void CurrencyViewVisibilityHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    if (!node)
        return;
    switch (node->currencyViewMode.value_or(VideoNodeCurrencyViewMode::Hide)) {
    case VideoNodeCurrencyViewMode::Show: ApplyShowCurrencyView(); break;
    case VideoNodeCurrencyViewMode::Inherit: break;  // The bar stays as the node before left it.
    default: HideResolvedCurrencyView(); break;
    }
}

void CurrencyViewVisibilityHandler::ResetForStoryClear() {
    HideResolvedCurrencyView();
}

// The limit to the story screen holds only while the view exists; without one the whole scene is
// searched, as if restrictToStoryView were off.
std::vector<CurrencyView*> CurrencyViewVisibilityHandler::GetCurrencyViewsInScope() const {
    if (restrictToStoryView && view)
        return view->Object().GetComponentsInChildren<CurrencyView>(true);
    return FindObjectsOfType<CurrencyView>(true);
}

// The bar named by the scene wins even over one found earlier, then comes the remembered one, then
// a tagged bar in scope, then a tagged object outside it. A hit is remembered, so the searches run
// again only once that handle is empty.
CurrencyView* CurrencyViewVisibilityHandler::ResolveTargetCurrencyView() {
    if (storyCurrencyView) {
        resolvedCurrencyView = storyCurrencyView;
        return resolvedCurrencyView.Get();
    }
    if (resolvedCurrencyView)
        return resolvedCurrencyView.Get();
    if (storyCurrencyViewTag.empty())
        return nullptr;
    for (CurrencyView* candidate : GetCurrencyViewsInScope()) {
        if (candidate->Object().CompareTag(storyCurrencyViewTag)) {
            resolvedCurrencyView = candidate;
            return candidate;
        }
    }
    if (GameObject* tagged = GameObject::FindWithTag(storyCurrencyViewTag))
        if (CurrencyView* found = tagged->GetComponent<CurrencyView>()) {
            resolvedCurrencyView = found;
            return found;
        }
    return nullptr;
}

// Collapsed is not switched off: object and component are turned on first, so a bar that was
// inactive comes back in its collapsed form.
void CurrencyViewVisibilityHandler::HideResolvedCurrencyView() {
    CurrencyView* target = ResolveTargetCurrencyView();
    if (!target)
        return;
    if (!target->Object().ActiveSelf())
        target->Object().SetActive(true);
    target->SetEnabled(true);
    target->SetStoryCurrencyBarCollapsed(true);
}

void CurrencyViewVisibilityHandler::ApplyShowCurrencyView() {
    CurrencyView* target = ResolveTargetCurrencyView();
    // With no target, no candidate matches and the bars in scope are all switched off.
    for (CurrencyView* candidate : GetCurrencyViewsInScope()) {
        if (candidate == target) {
            candidate->Object().SetActive(true);
            candidate->SetEnabled(true);
            candidate->SetStoryCurrencyBarCollapsed(false);
        } else {
            candidate->Object().SetActive(false);
        }
    }
}

}  // namespace Reelplot
