/*
 * Puts a tip on offer when a node starts and carries out the tap on it. Video and choice nodes
 * both go through WireTipButton, which looks for a tip among the node's successors and then either
 * replaces the button's listeners or hides the button. A tap on a video node's tip comes straight
 * to HandleTipButtonClicked, a choice's goes by way of the story player. The view and the ad
 * service are held by handle and looked up at each use, since a tap or an ad's end comes much
 * later than the wiring.
 */
#include "player/handlers/tip_handler.h"

#include "ads/ad_integration_service.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "player/view/tip_view.h"

#include <utility>

namespace Reelplot {

void TipHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                            Handle<AdIntegrationService> ads) {
    // The ad service can be stored after the base call because it is read only when a tip is
    // tapped.
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    adService = std::move(ads);
}

void TipHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &TipHandler::OnVideoNodePlayed);
}

void TipHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &TipHandler::OnVideoNodePlayed);
}

void TipHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    UpdateTipButtonForNode(std::move(node), nullptr);
}

NodeRef<TipNode> TipHandler::FindTip(const std::shared_ptr<StoryData>& story, const std::vector<std::string>& nextIds) {
    if (!story)
        return nullptr;
    // Ids that give no TipNode are passed over: with successors clip, tip A, tip B the result is
    // tip A.
    for (const std::string& id : nextIds)
        if (NodeRef<TipNode> tip = FindNodeRef<TipNode>(story, id))
            return tip;
    return nullptr;
}

void TipHandler::UpdateTipButtonForChoiceNode(NodeRef<ChoiceNode> node, Handle<StoryPlayer> storyPlayer) {
    // The pointer into the node is used only during this call, while the node reference is held. A
    // null node passes no list, which hides the button.
    WireTipButton(node ? &node->nextNodeIds : nullptr, [storyPlayer](NodeRef<TipNode> tip) {
        if (StoryPlayer* player = storyPlayer.Get())
            player->HandleTipButtonClicked(std::move(tip));
    });
}

void TipHandler::UpdateTipButtonForNode(NodeRef<VideoNode> node, Handle<StoryPlayer> /*storyPlayer*/) {
    const Handle<TipHandler> self(this);
    WireTipButton(node ? &node->nextNodeIds : nullptr, [self](NodeRef<TipNode> tip) {
        if (TipHandler* handler = self.Get())
            handler->HandleTipButtonClicked(std::move(tip));
    });
}

void TipHandler::WireTipButton(const std::vector<std::string>* nextIds, std::function<void(NodeRef<TipNode>)> onTap) {
    StoryPlayerView* screen = view.Get();
    TipView* tips = screen ? screen->tipView.Get() : nullptr;
    if (!tips)
        return;
    const NodeRef<TipNode> tip = nextIds ? FindTip(Document(), *nextIds) : nullptr;
    // One listener of each kind at most, for the tip wired last.
    tips->OnTipButtonClicked.RemoveAllOf(Observed(this));
    tips->OnTipDialogClosed.RemoveAllOf(Observed(this));
    // The old listeners are already gone here, so a node without a tip cannot leave an earlier
    // tip's listener behind.
    if (!tip) {
        HideTipButton();
        return;
    }
    tips->ShowTipButton();
    // A tap on an earlier tip may have left the button switched off while its ad runs, so the new
    // tip switches it on itself.
    tips->SetTipButtonInteractable(true);
    tips->ShowAdBadge(tip->requireAd);
    tips->OnTipButtonClicked.Add(Observed(this), [onTap = std::move(onTap), tip] { onTap(tip); });
    const Handle<TipHandler> self(this);
    tips->OnTipDialogClosed.Add(Observed(this), [self] {
        if (TipHandler* handler = self.Get())
            handler->SetButtonInteractable(true);
    });
}

std::shared_ptr<StoryData> TipHandler::Document() const {
    // A chapter loaded later reaches the story player, not necessarily the document this handler was given.
    const StoryPlayer* player = Object().GetComponent<StoryPlayer>();
    return player && player->storyData ? player->storyData : storyData;
}

// Changes only what is seen; listeners stay attached until the next WireTipButton call removes
// them.
void TipHandler::HideTipButton() {
    StoryPlayerView* screen = view.Get();
    TipView* tips = screen ? screen->tipView.Get() : nullptr;
    if (!tips)
        return;
    tips->HideTipButton();
    tips->ShowAdBadge(false);
}

void TipHandler::HandleTipButtonClicked(NodeRef<TipNode> tipNode) {
    StoryPlayerView* screen = view.Get();
    if (!tipNode || !screen || !screen->tipView)
        return;
    // Switched off before the ad is requested, so that a second tap cannot start another; both ad
    // callbacks and the path without an ad switch it on again.
    SetButtonInteractable(false);
    // A tip that asks for an ad but names no ad type is shown like one without an ad.
    if (tipNode->requireAd && !tipNode->adType.empty()) {
        if (AdIntegrationService* ads = adService.Get()) {
            // The completion callback runs after this method has returned, so it carries its own
            // copy of the text.
            const std::string tipText = tipNode->tipText;
            ads->PlayTipAd(tipNode->adType,
                           WhileAlive(this,
                                      [this, tipText] {
                                          SetButtonInteractable(true);
                                          ShowTipDialog(tipText);
                                      }),
                           WhileAlive(this, [this] {
                               LogManager::LogWarning("【TipHandler】提示广告未完成，不显示提示", LogTag::General);
                               SetButtonInteractable(true);
                               if (StoryPlayerView* current = view.Get())
                                   current->ShowToast("广告暂不可用");
                           }));
            return;
        }
        LogManager::LogError("【TipHandler】广告服务未初始化", LogTag::General);
    }
    // Reached when no ad is called for, and also after the error above when there is no ad
    // service.
    SetButtonInteractable(true);
    ShowTipDialog(tipNode->tipText);
}

void TipHandler::ShowTipDialog(const std::string& text) {
    if (StoryPlayerView* screen = view.Get(); screen && screen->tipView)
        screen->tipView->ShowTipDialog(text);
}

void TipHandler::SetButtonInteractable(bool interactable) {
    if (StoryPlayerView* screen = view.Get(); screen && screen->tipView)
        screen->tipView->SetTipButtonInteractable(interactable);
}

}  // namespace Reelplot
