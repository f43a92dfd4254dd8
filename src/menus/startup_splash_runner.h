#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine

/// The boot splash document: whether to show it, which picture, how long each phase lasts and the colour behind.
/// A key that is missing keeps its default.
struct StartupSplashConfigData {
    bool enabled = false;
    /// A logical path; a ".png", ".jpg" or ".jpeg" ending is allowed.
    std::string imagePath;
    float fadeInSeconds = 0.5f;
    float holdSeconds = 1.5f;
    float fadeOutSeconds = 0.5f;
    float backgroundR = 0;
    float backgroundG = 0;
    float backgroundB = 0;
    float backgroundA = 1;

    /// Components clamped to 0..1.
    Color BackgroundColor() const;

    template <class Fields>
    void Describe(Fields& f) {
        f("enabled", enabled);
        f("imagePath", imagePath);
        f("fadeInSeconds", fadeInSeconds);
        f("holdSeconds", holdSeconds);
        f("fadeOutSeconds", fadeOutSeconds);
        f("backgroundR", backgroundR);
        f("backgroundG", backgroundG);
        f("backgroundB", backgroundB);
        f("backgroundA", backgroundA);
    }
};

/// The first thing the player sees: an opaque canvas over everything from the first frame, which swallows every tap;
/// when the splash document switches the splash on and names a picture, the picture fades in, holds and fades out
/// with the background, uncovering the scene that started underneath. Two start-up entry points create it; nothing
/// in the game waits for it.
class StartupSplashRunner : public Component {
public:
    static constexpr std::string_view ConfigFileName = "StartupSplashConfig";
    static constexpr std::string_view FallbackResourcePath = "GameProduceFiles/Configs/StartupSplashConfig";
    static constexpr std::string_view StreamingAssetsRelativePath = "GameProduceFiles/Configs/StartupSplashConfig.json";
    static constexpr int CanvasSortingOrder = 32767;
    static constexpr int MaxStreamingAssetsWaitFrames = 120;
    /// Document sources, the better the higher.
    static constexpr int BuiltInRank = 1;
    static constexpr int StreamingAssetsRank = 2;

    /// Before the first scene loads: caches the built-in document and starts fetching the streaming-assets copy.
    static void PrewarmSplashConfigBeforeSceneLoad();
    /// After the first scene has loaded: creates the runner.
    static void Bootstrap();

    static void TryUpdateCachedSplashJson(const std::string& json, int rank);
    static bool TryParseJson(const std::string& json, std::optional<StartupSplashConfigData>& config);
    static bool IsUsableSplashConfigJson(const std::string& json, std::optional<StartupSplashConfigData>& config);
    static std::string BuildStreamingAssetsConfigUrl();
    static std::string NormalizeImageResourcePath(const std::string& raw);
    /// Sizes a picture to the root's width, keeping its proportions.
    static void LayoutSplashToFitWidth(Engine::RectTransform* rawRt, Engine::RectTransform* rootRt, int texW, int texH);
    static Routine FadeCanvasGroup(Handle<Engine::CanvasGroup> cg, float from, float to, float duration);

    // What the cache holds now.
    static const std::optional<std::string>& CachedSplashJson();
    static int CachedSplashJsonRank();
    static bool IsStreamingAssetsPrewarmStarted();
    static bool IsStreamingAssetsPrewarmFinished();

    void Start() override;
    void OnDestroy() override;

    Routine RunSplashIfNeeded();
    /// Ends by calling `onDone` with the chosen document text, or none.
    Routine LoadConfigJsonWithFallback(std::function<void(std::optional<std::string>)> onDone);
    Routine ShowSplashFullCreate(StartupSplashConfigData cfg, Texture tex);
    void TeardownSplash();


private:
    static void ApplySolidColorToImage(Engine::Image* img, const Color& color);
    static std::optional<std::string> LoadBuiltInConfigText();
    static GameObject& BuildCanvasObject(float alpha);
    void BuildSplashShell(const StartupSplashConfigData& cfg);
    void EnsureProvisionalBlockingShell();
    void TryCreateEarlyBlockingShell();
    Routine FetchStreamingAssetsCopy(std::shared_ptr<std::optional<std::string>> text);
    Routine LoadSplashTexture(std::string path, std::shared_ptr<Texture> texture);
    GameObject& PlaceSplashImage(GameObject& mask, const Texture& tex, bool withOwnGroup);
    void TearDownAndEnd();

    Handle<GameObject> _splashCanvasRoot;
    Handle<Engine::CanvasGroup> _rootCanvasGroup;
    Handle<Engine::Image> _backgroundImage;
    Handle<Engine::RectTransform> _rootRt;
};

/// Fetches the streaming-assets copy of the splash document early, and removes its own object when done.
class StreamingAssetsPrewarmLoader : public Component {
public:
    void StartPrewarm();

private:
    Routine LoadStreamingAssetsConfig();
};

}  // namespace Reelplot
