#pragma once

#include "engine/base/names.h"

#include <optional>
#include <string>

namespace Reelplot::Engine {

enum class AdOrientation { Vertical, Horizontal };

/// A second network that a mediated splash request falls back on when the first one has nothing.
struct MediationSplashRequestInfo {
    std::string adnName;
    std::string appId;
    std::string appKey;
    std::string codeId;
};

/// The mediation part of a request.
struct MediationAdSlot {
    std::string scenarioId;
    bool bidNotify = false;
    std::optional<MediationSplashRequestInfo> splashFallback;
};

/// One ad request: the slot to fill and how the ad is to be shaped. Built with `AdSlot::Builder`.
struct AdSlot {
    class Builder;

    std::string codeId;
    std::string userId;
    AdOrientation orientation = AdOrientation::Vertical;
    std::string rewardName;
    int rewardAmount = 0;
    /// In device-independent units; 0 lets the network choose.
    float expressViewWidth = 0;
    float expressViewHeight = 0;
    /// In pixels; 0 lets the network choose.
    int imageWidth = 0;
    int imageHeight = 0;
    std::optional<MediationAdSlot> mediation;
};

class AdSlot::Builder {
public:
    Builder& SetCodeId(std::string codeId) {
        slot.codeId = std::move(codeId);
        return *this;
    }
    Builder& SetUserId(std::string userId) {
        slot.userId = std::move(userId);
        return *this;
    }
    Builder& SetOrientation(AdOrientation orientation) {
        slot.orientation = orientation;
        return *this;
    }
    Builder& SetRewardName(std::string name) {
        slot.rewardName = std::move(name);
        return *this;
    }
    Builder& SetRewardAmount(int amount) {
        slot.rewardAmount = amount;
        return *this;
    }
    Builder& SetExpressViewAcceptedSize(float width, float height) {
        slot.expressViewWidth = width;
        slot.expressViewHeight = height;
        return *this;
    }
    Builder& SetImageAcceptedSize(int width, int height) {
        slot.imageWidth = width;
        slot.imageHeight = height;
        return *this;
    }
    Builder& SetMediationAdSlot(MediationAdSlot mediation) {
        slot.mediation = std::move(mediation);
        return *this;
    }
    AdSlot Build() const { return slot; }

private:
    AdSlot slot;
};

}  // namespace Reelplot::Engine
