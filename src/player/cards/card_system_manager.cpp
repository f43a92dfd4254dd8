/*
 * Keeps one persistent holder of the card settings and plays the select and appear sounds they
 * name. Awake registers the instance, adds the audio source and loads the settings; until then the
 * sound methods do nothing. Loaded clips are cached by path.
 */
#include "player/cards/card_system_manager.h"

#include "engine/media/audio_source.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "foundation/built_in_text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

namespace {

// Shared by LoadConfig and SaveConfig, so that both use the same file.
std::string PersistentConfigPath() {
    return Engine::Files::DataFolder() + "/" + CardSystemManager::ConfigFileName;
}

}  // namespace

CardSystemManager* CardSystemManager::Instance() {
    return SingleInstance<CardSystemManager>::FindOrCreate("CardSystemManager");
}

void CardSystemManager::Awake() {
    // A second manager destroys its object and returns before it adds an audio source or loads
    // settings.
    if (!SingleInstance<CardSystemManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    if (!Application::IsQuitting())
        DontDestroyOnLoad(Object());
    audioSource = &Object().AddComponent<AudioSource>();
    LoadConfig();
}

void CardSystemManager::OnDestroy() {
    SingleInstance<CardSystemManager>::Unregister(*this);
}

void CardSystemManager::LoadConfig() {
    // A non-empty built-in document wins, even a broken one; only without it is a saved file read.
    if (const std::optional<std::string> builtIn = LoadBuiltInText(DefaultConfigPath); builtIn && !builtIn->empty()) {
        // A broken document gives the defaults here, so config holds a record after loading
        // whichever branch is taken.
        config = CardSystemConfig::FromJson(*builtIn);
        return;
    }
    const std::string saved = PersistentConfigPath();
    config = Engine::Files::Exists(saved) ? CardSystemConfig::LoadFromFile(saved) : CardSystemConfig{};
}

void CardSystemManager::SaveConfig() const {
    if (!config)
        return;
    // The data folder is made on first use; a fresh install has none yet.
    Engine::Files::CreateFolders(Engine::Files::DataFolder());
    config->SaveToFile(PersistentConfigPath());
}

void CardSystemManager::PlayCardSelectSound() {
    if (config && !config->selectCardSoundPath.empty())
        PlaySound(config->selectCardSoundPath);
}

void CardSystemManager::PlayCardAppearSound(const std::string& deckId) {
    if (!config)
        return;
    // An unknown or empty deck id, and a deck with a missing or empty sound of its own, all fall
    // through to the common sound.
    if (const CardDeckConfig* deck = GetDeckConfig(deckId);
        deck && deck->customAppearSound && !deck->customAppearSound->empty()) {
        PlaySound(*deck->customAppearSound);
        return;
    }
    if (!config->cardAppearSoundPath.empty())
        PlaySound(config->cardAppearSoundPath);
}

// With duplicate ids the first deck wins. The pointer leads into the loaded record, so it must not
// be kept across another LoadConfig.
const CardDeckConfig* CardSystemManager::GetDeckConfig(const std::string& deckId) const {
    if (!config || deckId.empty())
        return nullptr;
    for (const CardDeckConfig& deck : config->cardDecks)
        if (deck.deckId && *deck.deckId == deckId)
            return &deck;
    return nullptr;
}

void CardSystemManager::PlaySound(const std::string& soundPath) {
    if (soundPath.empty() || !audioSource)
        return;
    AudioClipRef clip;
    if (auto cached = audioClips.find(soundPath); cached != audioClips.end())
        clip = cached->second;
    else
        clip = BuiltInResources::LoadAudioClip(soundPath);
    // Returning before the cache is written keeps a failed path out of it, which is what lets the
    // next call try again.
    if (!clip) {
        LogManager::LogWarning("无法加载音效: " + soundPath, LogTag::General);
        return;
    }
    audioClips[soundPath] = clip;
    audioSource->PlayOneShot(clip);
}

}  // namespace Reelplot
