#pragma once

#include <string_view>

namespace Reelplot::Testing {

/// "key" opens what is locked; "hp" counts what choices and effects gave.
constexpr std::string_view choiceVariables = R"([
    {"name": "hp", "type": 1, "defaultValue": "0"},
    {"name": "key", "type": 1, "defaultValue": "0"}])";

/// "s" offers the timed choices; the other choices show what a tap routes to.
constexpr std::string_view choiceStory = R"({"startNodeId": "s",
  "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["timed", "late", "zero", "rt", "lucky", "timed", "early"]},
    {"nodeId": "v1"}, {"nodeId": "v2"},
    {"nodeId": "locked", "conditions": [{"variableName": "key", "operation": 0, "value": "1"}]},
    {"nodeId": "cp", "isCheckpoint": true}],
  "choiceNodes": [
    {"nodeId": "timed", "appearTime": 1, "choiceText": "走"},
    {"nodeId": "late", "appearTime": 2, "showWhenUnavailable": true, "conditions": [{"variableName": "key", "operation": 0, "value": "1"}]},
    {"nodeId": "zero", "appearTime": 0},
    {"nodeId": "early", "showEarly": true},
    {"nodeId": "rt", "appearTime": 1, "realtimeConditionCheck": true, "conditions": [{"variableName": "key", "operation": 0, "value": "1"}]},
    {"nodeId": "lucky", "appearTime": 1, "isProbabilityChoice": true, "probability": 0},
    {"nodeId": "toCard", "nextNodeIds": ["card1", "v1"]},
    {"nodeId": "toFailingSubs", "nextNodeIds": ["subLocked", "v1"]},
    {"nodeId": "subLocked", "conditions": [{"variableName": "key", "operation": 0, "value": "1"}]},
    {"nodeId": "toTwo", "nextNodeIds": ["v1", "v2"]},
    {"nodeId": "toOneEligible", "nextNodeIds": ["locked", "v2"]},
    {"nodeId": "toLockedFirst", "nextNodeIds": ["locked"]},
    {"nodeId": "toCheckpoint", "nextNodeIds": ["cp"]},
    {"nodeId": "onlyEffects", "nextNodeIds": ["fx"],
     "effects": [{"variableName": "hp", "operation": 1, "value": "1"}]},
    {"nodeId": "toTask", "nextNodeIds": ["task1"]},
    {"nodeId": "toEffectAndNowhere", "nextNodeIds": ["fx", "nowhere1", "nowhere2"]},
    {"nodeId": "ad", "requireAd": true, "nextNodeIds": ["v1"],
     "effects": [{"variableName": "hp", "operation": 1, "value": "1"}]},
    {"nodeId": "plain", "nextNodeIds": ["v2"]},
    {"nodeId": "adDeath", "requireAd": true, "isDeadpoint": true, "nextNodeIds": ["v1"]},
    {"nodeId": "ai", "enableAiDialog": true, "aiCharacterId": "npc", "nextNodeIds": ["v2"]}],
  "cardNodes": [{"nodeId": "card1"}],
  "effectNodes": [{"nodeId": "fx", "effects": [{"variableName": "hp", "operation": 1, "value": "5"}]}],
  "taskNodes": [{"nodeId": "task1"}]})";

}  // namespace Reelplot::Testing
