#pragma once

#include "story/base_node.h"

#include <string>

namespace Reelplot {

/// A tip shown in a tip dialog.
class TipNode final : public BaseNode {
public:
    std::string tipText;
    /// An advertisement goes with the tip.
    bool requireAd = false;
    std::string adType;

    TipNode() { Initialize(); }

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("tipText", tipText);
        f("requireAd", requireAd);
        f("adType", adType);
    }
};

}  // namespace Reelplot
