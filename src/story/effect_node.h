#pragma once

#include "story/base_node.h"
#include "story/variable_condition.h"
#include "story/variable_effect.h"

#include <string>
#include <vector>

namespace Reelplot {

/// A sprite-frame animation laid over the video.
class EffectNode final : public BaseNode {
public:
    /// The frames, in order.
    std::vector<std::string> frameImagePaths;
    /// Seconds per frame.
    float frameDuration = 0.08f;
    /// Seconds before the effect shows, and before it goes.
    float inDelay = 0;
    float outDelay = 0;
    /// Seconds one instance lives.
    float lifeTime = 1.2f;
    /// "loop", "once" or "pingpong".
    std::string animationType = "loop";
    /// Most instances alive at once.
    int maxAliveCount = 5;
    float randomScaleMin = 1;
    float randomScaleMax = 1;
    /// An instance moves by up to this fraction of the area's width, either way; and of its height.
    float randomOffsetX = 0;
    float randomOffsetY = 0;
    float randomLifeTimeMin = 1.2f;
    float randomLifeTimeMax = 1.2f;
    /// The effect goes when the story moves to another node.
    bool clearOnNodeChange = true;
    /// The effect starts as soon as its clip plays.
    bool showEarly = false;
    /// Fractions of the screen, from the left and from the top.
    float overlayCenterX = 0.5f;
    float overlayCenterY = 0.5f;
    float overlayWidth = 0.4f;
    float overlayHeight = 0.4f;
    /// Clockwise.
    float overlayRotationDeg = 0;
    std::string soundEffectPath;
    float soundEffectVolume = 1;
    std::vector<VariableCondition> conditions;
    /// The variable changes that go with the effect.
    std::vector<VariableEffect> effects;

    EffectNode();

    /// False while inactive; otherwise whether every condition holds.
    bool CheckConditions(VariableManager* variableManager) const;

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("frameImagePaths", frameImagePaths);
        f("frameDuration", frameDuration);
        f("inDelay", inDelay);
        f("outDelay", outDelay);
        f("lifeTime", lifeTime);
        f("animationType", animationType);
        f("maxAliveCount", maxAliveCount);
        f("randomScaleMin", randomScaleMin);
        f("randomScaleMax", randomScaleMax);
        f("randomOffsetX", randomOffsetX);
        f("randomOffsetY", randomOffsetY);
        f("randomLifeTimeMin", randomLifeTimeMin);
        f("randomLifeTimeMax", randomLifeTimeMax);
        f("clearOnNodeChange", clearOnNodeChange);
        f("showEarly", showEarly);
        f("overlayCenterX", overlayCenterX);
        f("overlayCenterY", overlayCenterY);
        f("overlayWidth", overlayWidth);
        f("overlayHeight", overlayHeight);
        f("overlayRotationDeg", overlayRotationDeg);
        f("soundEffectPath", soundEffectPath);
        f("soundEffectVolume", soundEffectVolume);
        f("conditions", conditions);
        f("effects", effects);
    }
};

}  // namespace Reelplot
