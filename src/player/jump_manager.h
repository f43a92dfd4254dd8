#pragma once

#include "engine/scene/component.h"
#include "story/story_data.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Reelplot {

/// Resolves jumps inside the current chapter to the video node of their jump point, in either form: an id made of
/// the jump prefix and the jump point id, or a jump node of the document standing among a node's successors.
class JumpManager : public Component {
public:
    /// The registered manager, else the first in the scene, else a new one that outlives scene loads.
    static JumpManager* Instance();

    /// The document jumps are resolved in; handing over the one already held keeps everything as it is.
    void SetStoryData(std::shared_ptr<StoryData> storyData);
    /// The video node that a jump leads to, or `nodeId` unchanged when it is no jump or its point is missing.
    std::string ProcessJump(const std::string& nodeId);
    std::optional<std::string> FindJumpPointVideoNode(const std::string& jumpPointId);
    bool IsJsonJumpNode(const std::string& nodeId);
    std::string GetJumpPointIdFromJsonNode(const std::string& nodeId) const;
    bool JumpPointExists(const std::string& jumpPointId) const;
    /// False when a jump node of this chapter names a jump point that no video node carries; every one is reported.
    bool ValidateJumpPoints();
    std::vector<std::string> GetAllJumpPointIds() const;
    std::string GetJumpPointDescription(const std::string& jumpPointId) const;
    static std::optional<std::string> ExtractConfigFileNameFromPath(const std::string& path);
    bool IsJumpedToNode(const std::string& nodeId) const;
    void ClearJumpedToNode(const std::string& nodeId);

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<StoryData> currentStoryData;
    std::set<std::string> jumpedToNodes;
    std::map<std::string, std::string> jumpPointToNodeIdCache;
};

}  // namespace Reelplot
