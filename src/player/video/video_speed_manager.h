#pragma once

#include "engine/scene/component.h"

#include <map>
#include <set>
#include <string>

namespace Reelplot {

/// Remembers, per chapter, which video nodes were watched: a persisted set for the speed selector's rule, and a set
/// for this run of the game that the skip button asks.
class VideoSpeedManager final : public Component {
public:
    static constexpr const char* VideoSpeedStateKey = "VideoSpeed_VisitedNodes";

    /// The manager in the scene, else one made on an object that outlives scene loads.
    static VideoSpeedManager* Instance();

    bool IsNodeVisited(const std::string& chapterId, const std::string& nodeId) const;
    void MarkNodeAsVisited(const std::string& chapterId, const std::string& nodeId);
    void ClearChapterVisitedNodes(const std::string& chapterId);
    void ClearAllVisitedNodes();
    int GetVisitedNodeCount(const std::string& chapterId) const;

    bool IsNodeVisitedForSkip(const std::string& chapterId, const std::string& nodeId) const;
    void MarkNodeAsVisitedForSkip(const std::string& chapterId, const std::string& nodeId);
    void ClearSkipVisitedNodes();
    void ClearChapterSkipVisitedNodes(const std::string& chapterId);

    void LoadVideoSpeedState();
    void SaveVideoSpeedState() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::map<std::string, std::set<std::string>> visitedNodes;
    std::map<std::string, std::set<std::string>> skipVisitedNodes;

private:
    bool isDuplicate = false;
};

}  // namespace Reelplot
