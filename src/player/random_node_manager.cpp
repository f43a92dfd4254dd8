/*
 * Keeps one pool of candidate video nodes per source node and draws from it.
 * RegisterRandomNodeGroup has to come before SelectRandomNode for the same source id, which
 * otherwise gives null. A draw among several candidates works out their weights afresh through
 * CalculateProbability, so the current variable values count, and then compares one random number
 * with the running sum of the weights. A pool stays registered after a draw, until it is replaced
 * or the pools are cleared.
 */
#include "player/random_node_manager.h"

#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Reelplot {

namespace {

/// Local time in 100-nanosecond ticks since the year 1, as group ids have always been stamped.
std::int64_t LocalTicks() {
    constexpr std::int64_t TicksAtUnixEpoch = 621355968000000000;
    const Engine::WallTime now = Engine::Now();
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    // The cast comes before the multiplication because the product needs 64 bits: an offset of
    // 28,800 seconds, eight hours, is 288,000,000,000 ticks.
    const std::int64_t offset = static_cast<std::int64_t>(Engine::ToLocalTime(now).utcOffsetSeconds) * 10'000'000;
    return TicksAtUnixEpoch + sinceEpoch + offset;
}

// A candidate with its weight worked out once, so that the total and the running sum are built
// from the same value.
struct WeightedNode {
    NodeRef<VideoNode> node;
    float weight = 0;
};

}  // namespace

RandomNodeManager* RandomNodeManager::Instance() {
    return SingleInstance<RandomNodeManager>::FindOrCreate("RandomNodeManager");
}

void RandomNodeManager::Awake() {
    // When registration is refused, the whole object goes, not only this component.
    if (!SingleInstance<RandomNodeManager>::Register(*this))
        Destroy(&Object());
}

void RandomNodeManager::OnDestroy() {
    SingleInstance<RandomNodeManager>::Unregister(*this);
}

void RandomNodeManager::RegisterRandomNodeGroup(const std::string& sourceNodeId,
                                                const std::vector<NodeRef<VideoNode>>& randomNodes) {
    if (randomNodes.empty()) {
        LogManager::LogWarning("【随机节点】源节点 " + sourceNodeId + " 没有随机节点");
        return;
    }
    LogManager::Info(LogTag::General, "[随机节点] 注册随机节点组: 源节点 {}，候选节点 {} 个", sourceNodeId,
                     randomNodes.size());
    RandomNodeGroup group;
    group.groupId = fmt::format("RandomGroup_{}_{}", sourceNodeId, LocalTicks());
    group.randomNodes = randomNodes;
    group.sourceNodeId = sourceNodeId;
    randomNodeGroups.insert_or_assign(sourceNodeId, std::move(group));
}

NodeRef<VideoNode> RandomNodeManager::SelectRandomNode(const std::string& sourceNodeId) {
    const auto found = randomNodeGroups.find(sourceNodeId);
    if (found == randomNodeGroups.end()) {
        LogManager::LogWarning("【随机节点】未找到源节点 " + sourceNodeId + " 的随机节点组");
        return nullptr;
    }
    // A copy, so the candidates stay valid even if the group is replaced or cleared while the
    // weights are worked out.
    const std::vector<NodeRef<VideoNode>> candidates = found->second.randomNodes;
    // A lone candidate is taken without reading its expression, so it is chosen even when its
    // weight would be 0.
    if (candidates.size() == 1)
        return candidates.front();
    if (candidates.empty()) {
        LogManager::LogWarning("【随机节点】随机节点组 " + sourceNodeId + " 为空");
        return nullptr;
    }

    // Shuffled first, so that equal weights do not always favour the authored order.
    std::vector<std::pair<float, NodeRef<VideoNode>>> keyed;
    for (const NodeRef<VideoNode>& candidate : candidates)
        keyed.emplace_back(Engine::RandomFloat(0, 1), candidate);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });

    std::vector<WeightedNode> weighted;
    float total = 0;
    for (const auto& [key, node] : keyed) {
        // A negative weight would shrink the total and make the running sum fall. Raised to 0,
        // weights of -20 and 60 give a total of 60, not 40.
        const float weight = std::max(0.0f, CalculateProbability(node ? node->probabilityExpression : ""));
        weighted.push_back({node, weight});
        total += weight;
    }

    // With no weight below 0, the total is 0 only when every weight is; then each candidate counts
    // the same.
    if (total <= 0) {
        LogManager::LogWarning("【随机节点】所有节点的概率都为0或负数，将随机选择一个节点");
        return candidates[static_cast<std::size_t>(Engine::RandomInt(0, static_cast<int>(candidates.size())))];
    }

    // Weights are shares of the total, not percentages. With 30, 50 and 20 the total is 100; a
    // draw of 65 passes the first sum, 30, and stops at the second, 80. Weights of 50 and 150 mean
    // one in four and three in four.
    const float drawn = Engine::RandomFloat(0, total);
    float runningSum = 0;
    for (const WeightedNode& entry : weighted) {
        runningSum += entry.weight;
        if (drawn <= runningSum) {
            LogManager::Info(LogTag::General, "[随机节点] 选中节点 {}（权重 {}，总权重 {}）",
                             entry.node ? entry.node->nodeId : "", Engine::FormatFloat(entry.weight),
                             Engine::FormatFloat(total));
            return entry.node;
        }
    }
    // Reached only when the draw lies above the last running sum.
    LogManager::LogWarning("【随机节点】由于浮点数精度问题，返回最后一个节点");
    return weighted.back().node;
}

std::string RandomNodeManager::GetRandomNodeGroupInfo() const {
    if (randomNodeGroups.empty())
        return "没有注册的随机节点组";
    std::string info = fmt::format("共有 {} 个随机节点组:", randomNodeGroups.size());
    for (const auto& [sourceNodeId, group] : randomNodeGroups) {
        info += "\n  源节点: " + sourceNodeId;
        info += fmt::format("\n  随机节点数量: {}", group.randomNodes.size());
        // The expressions are listed as written, not evaluated. Null entries are left out here but
        // are part of the count above.
        for (const NodeRef<VideoNode>& node : group.randomNodes)
            if (node)
                info += "\n    - " + node->nodeId + ": " + node->probabilityExpression + "%";
    }
    return info;
}

}  // namespace Reelplot
