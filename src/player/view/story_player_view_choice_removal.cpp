/*
 * Takes choices off the screen, either all at once, by id, or by the video node that owns them,
 * and controls whether the rest can be seen and pressed. A choice may exist as a button in
 * choicesContainer, as an overlay in overlayImageContainer and as a record in
 * choiceToVideoNodeMap, which maps its id to its video node. Removal by id or owner finds objects
 * through the id in their names, then erases the records. Destroyed objects remain children until
 * the frame ends, so code that asks what is left tests for the destruction mark.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "foundation/choice_route_trace.h"
#include "foundation/log_manager.h"
#include "player/view/story_player_view.h"
#include "ui/common/ad_choice_button_marker.h"

#include <algorithm>
#include <set>

namespace Reelplot {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The choice id in an object's name after the prefix; empty for an object without it.
std::string IdAfterPrefix(const GameObject& object, std::string_view prefix) {
    // A name that is just the prefix also gives an empty id, so callers read empty as an object
    // that carries no choice.
    return object.Name().starts_with(prefix) ? object.Name().substr(prefix.size()) : std::string();
}

/// The id of an overlay: its name without the prefix, or the whole name.
std::string OverlayId(const GameObject& object) {
    // Unlike IdAfterPrefix this never gives up on a name without the prefix, so an overlay named
    // by its bare id can still be removed.
    return object.Name().starts_with(OverlayImageChoicePrefix) ? object.Name().substr(OverlayImageChoicePrefix.size())
                                                               : object.Name();
}

// Gives a separate list, so callers can destroy while they go through it. A null container gives
// an empty list, and children already marked for destruction are included.
std::vector<GameObject*> ChildrenOf(const RectTransform* container) {
    std::vector<GameObject*> children;
    if (!container)
        return children;
    GameObject& parent = container->Object();
    for (int index = 0; index < parent.ChildCount(); ++index)
        children.push_back(&parent.Child(index));
    return children;
}

}  // namespace

// Removes everything whatever its owner: buttons, overlays and records. The caller's name only
// feeds the log and the overlay clearing.
void StoryPlayerView::ClearChoices(const std::string& caller) {
    int destroyed = 0;
    if (choicesContainer) {
        for (GameObject* child : ChildrenOf(choicesContainer.Get())) {
            Destroy(child);
            ++destroyed;
        }
        choicesContainer->Object().SetActive(false);
    }
    // Counted before the overlays are cleared, because the log line below reports how many there
    // were.
    const std::size_t overlayCount = overlayImageChoices.size();
    ClearOverlayImageChoices(caller.empty() ? "ClearChoices" : caller);
    choiceToVideoNodeMap.clear();
    LogManager::Info(LogTag::StoryPlayer, "[StoryPlayerView] ClearChoices 调用方={}，销毁按钮数={}，叠加选项数={}",
                     caller.empty() ? "未知" : caller, destroyed, overlayCount);
}

// Leaves the buttons in choicesContainer alone. Without their records they count as unrecorded in
// the next ClearChoicesNotBelongingToVideoNode, which removes them unless they are in its keep
// list.
void StoryPlayerView::ClearChoiceRecordsAndOverlayImages() {
    ClearOverlayImageChoices("ClearChoiceRecordsAndOverlayImages");
    choiceToVideoNodeMap.clear();
}

// Returns true only if something was removed. Example: A and B belong to v1 and C to v2; a call
// for v2 that keeps B removes A, moves B to v2 and leaves C as it is.
bool StoryPlayerView::ClearChoicesNotBelongingToVideoNode(const std::string& videoNodeId,
                                                          const std::vector<std::string>& keep) {
    // Without a node id every recorded choice would look foreign, so nothing is touched.
    if (videoNodeId.empty()) {
        ChoiceRouteTrace::Write("ClearChoicesNotBelongingToVideoNode 视频节点为空，跳过");
        return false;
    }
    // Taken before anything is removed, for the decision about plain buttons below.
    const std::size_t recordCount = choiceToVideoNodeMap.size();

    std::vector<std::string> removal;
    // Ids are only collected here; erasing from the map inside this loop would invalidate the
    // iteration.
    for (const auto& [choiceId, owner] : choiceToVideoNodeMap)
        if (owner != videoNodeId && !Contains(keep, choiceId))
            removal.push_back(choiceId);
    AdoptKeptChoices(videoNodeId, keep);
    // Has to follow the loop over the records, because it checks removal to avoid listing an id
    // twice.
    AddUnrecordedChoices(videoNodeId, keep, removal);
    if (removal.empty()) {
        ChoiceRouteTrace::Write(fmt::format("视频节点 {} 没有需要清除的选项", videoNodeId));
        return false;
    }

    // Plain buttons have no owner: they go only when every owned choice goes with them.
    DestroyChoiceButtons(removal, recordCount > 0 && removal.size() == recordCount);
    DestroyOverlaysWithIds(removal);
    // Ids that came from objects without a record are in the list too; erasing a missing key does
    // nothing.
    for (const std::string& id : removal)
        choiceToVideoNodeMap.erase(id);
    ChoiceRouteTrace::Write(fmt::format("视频节点 {} 清除了 {} 个不属于它的选项", videoNodeId, removal.size()));
    return true;
}

/// The kept choices now belong to the node, and their buttons show as not yet pressed.
void StoryPlayerView::AdoptKeptChoices(const std::string& videoNodeId, const std::vector<std::string>& keep) {
    // A kept id without a record is not given one here, but its button is still restored.
    for (const std::string& id : keep) {
        auto record = choiceToVideoNodeMap.find(id);
        if (record != choiceToVideoNodeMap.end() && record->second != videoNodeId) {
            ChoiceRouteTrace::Write(fmt::format("选项 {} 从 {} 转归 {}", id, record->second, videoNodeId));
            record->second = videoNodeId;
        }
        // The new node offers a kept choice again: one pressed before must not stay faded out.
        if (GameObject* button = LiveChoiceButton(id))
            RestorePressedButton(*button);
    }
}

/// Adds the overlays and buttons on screen that no record gives to the node and that are not kept.
void StoryPlayerView::AddUnrecordedChoices(const std::string& videoNodeId, const std::vector<std::string>& keep,
                                           std::vector<std::string>& removal) {
    // Foreign records are in removal by now unless they are kept, so what passes this test is an
    // object on screen that has no record at all.
    auto isOrphan = [&](const std::string& id) {
        auto record = choiceToVideoNodeMap.find(id);
        const bool ownedHere = record != choiceToVideoNodeMap.end() && record->second == videoNodeId;
        return !Contains(keep, id) && !ownedHere && !Contains(removal, id);
    };
    // An id that exists both as an overlay and as a button is added here once; the second loop
    // then finds it in removal.
    for (GameObject* overlay : ChildrenOf(overlayImageContainer.Get()))
        if (std::string id = IdAfterPrefix(*overlay, OverlayImageChoicePrefix); !id.empty() && isOrphan(id))
            removal.push_back(id);
    for (GameObject* button : ChildrenOf(choicesContainer.Get()))
        if (std::string id = IdAfterPrefix(*button, ChoiceButtonPrefix); !id.empty() && isOrphan(id))
            removal.push_back(id);
}

// Objects without the name prefix, such as those ShowSimpleButton makes, carry no id and follow
// removeUnnamed instead of the list.
void StoryPlayerView::DestroyChoiceButtons(const std::vector<std::string>& removal, bool removeUnnamed) {
    bool destroyedAny = false;
    bool keptAny = false;
    // With no container the list is empty and destroyedAny stays false, so the container is not
    // dereferenced at the end.
    for (GameObject* child : ChildrenOf(choicesContainer.Get())) {
        const std::string id = IdAfterPrefix(*child, ChoiceButtonPrefix);
        const bool remove = id.empty() ? removeUnnamed : Contains(removal, id);
        if (remove) {
            Destroy(child);
            destroyedAny = true;
        } else if (!child->IsMarkedForDestruction()) {
            // A button already on its way out is not a kept one; counting it would leave an empty
            // container showing.
            keptAny = true;
        }
    }
    // Kept buttons stay on screen: hiding the container would hide them until some later call showed choices, and
    // the display paths count them as shown already.
    if (destroyedAny && !keptAny)
        choicesContainer->Object().SetActive(false);
}

void StoryPlayerView::DestroyOverlaysWithIds(const std::vector<std::string>& ids) {
    for (GameObject* overlay : ChildrenOf(overlayImageContainer.Get())) {
        if (!Contains(ids, OverlayId(*overlay)))
            continue;
        // The handle leaves overlayImageChoices before its object is destroyed, and handles that
        // have already died are swept out with it.
        std::erase_if(overlayImageChoices,
                      [overlay](const Handle<GameObject>& shown) { return !shown || shown.Get() == overlay; });
        Destroy(overlay);
    }
}

// Removes by id alone, without asking which video node owns the choice. The container stays as it
// is, even if it ends up empty.
void StoryPlayerView::RemoveChoiceNodesByIds(const std::vector<std::string>& choiceNodeIds) {
    std::vector<std::string> ids;
    // Empty ids and repeats are dropped first, so a list of nothing but empty ids ends at the
    // check below.
    for (const std::string& id : choiceNodeIds)
        if (!id.empty() && !Contains(ids, id))
            ids.push_back(id);
    if (ids.empty())
        return;
    for (GameObject* button : ChildrenOf(choicesContainer.Get()))
        if (std::string id = IdAfterPrefix(*button, ChoiceButtonPrefix); !id.empty() && Contains(ids, id))
            Destroy(button);
    DestroyOverlaysWithIds(ids);
    for (const std::string& id : ids)
        choiceToVideoNodeMap.erase(id);
}

// excludeAdButtons matters only when switching off: ad buttons then keep their present state.
// Switching on includes them.
void StoryPlayerView::SetChoiceInteractable(bool interactable, bool excludeAdButtons) {
    if (!choicesContainer)
        return;
    for (Button* button : choicesContainer->Object().GetComponentsInChildren<Button>(true)) {
        GameObject& object = button->Object();
        if (!interactable && excludeAdButtons && object.GetComponent<AdChoiceButtonMarker>())
            continue;
        button->SetInteractable(interactable);
        // Offered again after a cancelled dialog or ad: a button left faded out by its press must be seen again.
        if (interactable)
            RestorePressedButton(object);
    }
}

// Makes the container visible in spite of its ancestors: a disabled canvas or a faded group
// further up would hide it even when it is active itself.
void StoryPlayerView::EnsureChoicesContainerVisible() {
    if (!choicesContainer)
        return;
    choicesContainer->Object().SetActive(true);
    // The walk starts at the container itself and ends at the root. Only canvases and groups are
    // changed; inactive ancestors are not activated.
    for (GameObject* object = &choicesContainer->Object(); object; object = object->Parent()) {
        for (Canvas* canvas : object->GetComponents<Canvas>())
            if (!canvas->IsEnabled())
                canvas->SetEnabled(true);
        for (CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
            // One group setting out of place is enough to reset all three, and a group already in
            // order is not written to.
            if (group->Alpha() < 1 || !group->Interactable() || !group->BlocksRaycasts()) {
                group->SetAlpha(1);
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            }
        }
    }
}

// Buttons and records are kept, so showing the container again brings back the same choices.
void StoryPlayerView::HideChoicesContainer() {
    if (choicesContainer)
        choicesContainer->Object().SetActive(false);
}

// Resets only the container and its own group; EnsureChoicesContainerVisible also puts the
// ancestors right.
void StoryPlayerView::ResetChoicesContainerState() {
    if (!choicesContainer)
        return;
    choicesContainer->Object().SetActive(true);
    if (auto* group = choicesContainer->Object().GetComponent<CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

}  // namespace Reelplot
