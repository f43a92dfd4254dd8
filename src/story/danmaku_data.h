#pragma once

#include "engine/platform/random.h"
#include "engine/text/date_format.h"
#include "story/local_date_time.h"

#include <string>

namespace Reelplot {

enum class DanmakuType : int {
    Scroll = 0,
    Top = 1,
    Bottom = 2,
    Reverse = 3,
    Special = 4,
};

enum class DanmakuColor : int {
    White = 0,
    Red = 1,
    Green = 2,
    Blue = 3,
    Yellow = 4,
    Purple = 5,
    Cyan = 6,
    Pink = 7,
    Orange = 8,
};

/// A bullet comment, as the bullet-comment service sends and takes it.
struct DanmakuData {
    std::string id = Engine::NewGuid();
    /// The video node it belongs to.
    std::string videoNodeId;
    std::string content;
    /// Clip time in seconds at which it shows.
    float timestamp = 0;
    std::string userId;
    std::string userName;
    /// The name of a `DanmakuType`.
    std::string type = "Scroll";
    /// The name of a `DanmakuColor`.
    std::string color = "White";
    float speed = 1;
    bool isTop = false;
    bool isBottom = false;
    Engine::DateTimeFields createTime = LocalDateTimeNow();
    /// Written by this player.
    bool isSelf = false;
    bool hasBeenDisplayed = false;

    template <class Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("video_node_id", videoNodeId);
        f("content", content);
        f("timestamp", timestamp);
        f("user_id", userId);
        f("user_name", userName);
        f("type", type);
        f("color", color);
        f("speed", speed);
        f("is_top", isTop);
        f("is_bottom", isBottom);
        DescribeDateTime(f, "create_time", createTime);
        f("isSelf", isSelf);
        f("hasBeenDisplayed", hasBeenDisplayed);
    }
};

enum class FilterType : int {
    Contains = 0,
    NotContains = 1,
    StartsWith = 2,
    EndsWith = 3,
    ExactMatch = 4,
    Regex = 5,
    Length = 6,
    SpamInterval = 7,
    UserLevel = 8,
    Custom = 9,
};

enum class FilterAction : int {
    Block = 0,
    Replace = 1,
    Hide = 2,
    Warning = 3,
    Log = 4,
};

/// A filter rule of the bullet comments.
struct DanmakuFilterRule {
    std::string id = Engine::NewGuid();
    std::string name;
    std::string description;
    FilterType type = FilterType::Contains;
    /// The text, pattern or number the rule tests with.
    std::string pattern;
    bool isEnabled = false;
    FilterAction action = FilterAction::Block;
    Engine::DateTimeFields createTime = LocalDateTimeNow();
    Engine::DateTimeFields updateTime = LocalDateTimeNow();

    template <class Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("name", name);
        f("description", description);
        f("type", type);
        f("pattern", pattern);
        f("isEnabled", isEnabled);
        f("action", action);
        DescribeDateTime(f, "createTime", createTime);
        DescribeDateTime(f, "updateTime", updateTime);
    }
};

}  // namespace Reelplot
