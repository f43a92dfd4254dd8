#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "story/story_data.h"

#include <memory>
#include <string>

namespace Reelplot {

class StoryPlayerView;

/// What every node handler shares: the chapter document being played, the in-play screen, and the node it regards
/// as current. Its subscriptions follow the component's enabled state, and it is never subscribed twice: a repeated
/// `Initialize`, or enabling it again, unsubscribes first.
class BaseNodeHandler : public Component {
public:
    /// Stores the document and the view and subscribes, after unsubscribing when either was already set.
    virtual void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view);
    virtual void SetCurrentNodeId(const std::string& nodeId) { currentNodeId = nodeId; }
    virtual std::string GetCurrentNodeId() const { return currentNodeId; }

    void OnDestroy() override;
    void OnDisable() override;
    void OnEnable() override;

protected:
    /// Attach and detach the handler's listeners on the view, the event bus and services. A handler whose view is
    /// absent skips its view subscriptions, by its own test.
    virtual void SubscribeEvents() = 0;
    virtual void UnsubscribeEvents() = 0;

public:
    std::shared_ptr<StoryData> storyData;
    Handle<StoryPlayerView> view;
    std::string currentNodeId;
};

}  // namespace Reelplot
