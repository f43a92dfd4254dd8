#pragma once

#include "engine/json/json.h"
#include "foundation/config_value.h"
#include "story/danmaku_data.h"

#include <stdexcept>

namespace Reelplot {

/// A rule element that cannot become a rule.
class FilterRuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A rule from a record of the stored configuration, strictly: a member of the wrong kind throws `FilterRuleError`.
DanmakuFilterRule ReadFilterRule(const ConfigValueMap& record);

/// A rule from a JSON object of the rule document, leniently: a member that does not convert takes 0, false or its
/// text.
DanmakuFilterRule ReadFilterRule(const Engine::Json& object);

}  // namespace Reelplot
