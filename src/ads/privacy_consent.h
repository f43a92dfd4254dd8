#pragma once

#include "engine/scene/event.h"

#include <string>

namespace Reelplot {

/// The player's consent to the privacy policy and the user agreement: stored once given, and announced by the
/// privacy dialog when the player gives it and at every later start. The ad network waits for it.
class PrivacyConsent {
public:
    /// The preferences key: 1 once the player agreed, anything else (absent reads as 0) not yet.
    static constexpr const char* agreedKey = "PrivacyPolicyAgreed";

    /// Raised by the privacy dialog when consent is known.
    static Event<>& Agreed();
    /// Whether consent is stored.
    static bool IsStored();
};

}  // namespace Reelplot
