#pragma once

#include "engine/base/vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// One deck of cards. Only its appear sound is used by the game; the rest is carried and written back.
struct CardDeckConfig {
    std::optional<std::string> deckId;
    std::optional<std::string> deckName;
    std::optional<std::string> deckDescription;
    float fanAngle = 30;
    float radius = 400;
    float cardSpacing = 80;
    float cardOffset = 0;
    std::optional<std::string> customAppearSound;

    template <class Fields>
    void Describe(Fields& f) {
        f("deckId", deckId);
        f("deckName", deckName);
        f("deckDescription", deckDescription);
        f("fanAngle", fanAngle);
        f("radius", radius);
        f("cardSpacing", cardSpacing);
        f("cardOffset", cardOffset);
        f("customAppearSound", customAppearSound);
    }
};

/// The card settings: the default card size, the select animation's timings and scales, the sounds and the decks.
/// Fields nothing reads are kept so that a saved document loses none of them.
struct CardSystemConfig {
    Engine::Vector2 defaultCardSize{200, 300};
    float cardSpacing = 80;
    float cardHorizontalOffset = 0;
    std::string selectCardSoundPath;
    std::string cardAppearSoundPath;
    float cardAppearDelay = 0.1f;
    float cardSelectMoveDuration = 0.25f;
    float cardSelectStayDuration = 1;
    float cardSelectFadeDuration = 0.5f;
    float cardInitialScale = 0;
    float cardPopScale = 2;
    float cardNormalScale = 1;
    float cardSelectScale = 1.5f;
    float cardFinalScale = 3;
    std::vector<CardDeckConfig> cardDecks;

    /// Indented JSON.
    std::string ToJson() const;
    /// Defaults for an empty or broken text (the latter logged); missing keys keep their defaults.
    static CardSystemConfig FromJson(const std::string& json);
    /// Replaces the file; a failure is logged and nothing else happens.
    void SaveToFile(const std::string& filePath) const;
    /// The file's record, or the defaults when it is missing or cannot be read.
    static CardSystemConfig LoadFromFile(const std::string& filePath);

    template <class Fields>
    void Describe(Fields& f);
};

}  // namespace Reelplot
