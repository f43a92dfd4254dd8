#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/asset.h"
#include "player/cards/card_system_config.h"

#include <map>
#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class AudioSource;
}

/// Holds the card settings, read once when it is made, and plays the card sounds. One persistent instance.
class CardSystemManager : public Component {
public:
    /// The built-in resource read first.
    static constexpr const char* DefaultConfigPath = "CardSystemConfig";
    /// The file in the data folder, read when the build carries no such resource.
    static constexpr const char* ConfigFileName = "CardSystemConfig.json";

    /// The registered manager, else one in the scene, else a new one on its own persistent object. Null only while
    /// the game quits.
    static CardSystemManager* Instance();

    /// The loaded record, or null before loading.
    const CardSystemConfig* Config() const { return config ? &*config : nullptr; }
    void LoadConfig();
    void SaveConfig() const;
    void PlayCardSelectSound();
    /// The deck's own appear sound when it has one, else the common one.
    void PlayCardAppearSound(const std::string& deckId);
    /// Null without a record, for an empty id, or when no deck has it.
    const CardDeckConfig* GetDeckConfig(const std::string& deckId) const;
    /// One shot over whatever plays; a clip that cannot be loaded is tried again next time.
    void PlaySound(const std::string& soundPath);

    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<CardSystemConfig> config;
    Handle<AudioSource> audioSource;
    std::map<std::string, AudioClipRef> audioClips;
};

}  // namespace Reelplot
