/*
 * Covers the screen with a canvas, finds a JSON document describing the splash, and plays its
 * picture through fade-in, hold and fade-out before removing everything it made.
 * PrewarmSplashConfigBeforeSceneLoad fills a run-wide cache with the built-in text and starts a
 * fetch of the streaming-assets copy; Bootstrap then makes the runner, whose Start launches
 * RunSplashIfNeeded. That routine raises a plain shell first, since choosing the document and
 * loading the texture can both take several frames. The prewarm loader and the runner meet only in
 * the cache, where a rank decides which document stays. A missing or unusable document, path or
 * texture ends in TearDownAndEnd, which uncovers the scene without a fade.
 */
#include "menus/startup_splash_runner.h"

#include "engine/base/run_state.h"
#include "engine/json/json.h"
#include "engine/json/json_record.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "loading/load_manager.h"
#include "loading/url_fetch.h"
#include "menus/built_in_media.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// What the splash keeps for the whole run: the best document seen so far and the early fetch's progress.
struct SplashCache {
    std::optional<std::string> cachedSplashJson;
    // Zero lies below both source ranks (1 and 2), so the first non-empty document is accepted
    // whichever source it comes from.
    int cachedSplashJsonRank = 0;
    bool didPrewarmBeforeSceneLoad = false;
    bool isStreamingAssetsPrewarmStarted = false;
    // Means that the fetch has ended, not that it brought a document; a failed fetch sets it too.
    bool isStreamingAssetsPrewarmFinished = false;
};

// The runner and the prewarm loader hold no handle to each other; a document found by one reaches
// the other through this object.
SplashCache& Cache() {
    return RunState<SplashCache>();
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// An empty body counts as a failed fetch, so callers have a single "no document" case to handle.
std::optional<std::string> TextOf(const FetchResponse& response) {
    if (!response.succeeded || response.bytes.empty())
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(response.bytes.data()), response.bytes.size());
}

/// The record's document is a JSON object whose missing keys keep their defaults.
std::optional<StartupSplashConfigData> Parse(const std::string& json) {
    Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(json);
    if (!parsed.Ok() || !parsed.value.is_object())
        return std::nullopt;
    StartupSplashConfigData config;
    // A non-empty result from ReadRecord rejects the whole document, so a half-read configuration
    // is not passed on.
    if (!Engine::ReadRecord(parsed.value, config, Engine::JsonReading::Lenient).empty())
        return std::nullopt;
    return config;
}

// Anchors at the parent's corners with a zero size delta give the rectangle exactly the parent's
// size, and it follows when the parent is resized.
void StretchOverParent(Engine::RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
}

}  // namespace

Color StartupSplashConfigData::BackgroundColor() const {
    return {Clamp01(backgroundR), Clamp01(backgroundG), Clamp01(backgroundB), Clamp01(backgroundA)};
}

// The document cache.

const std::optional<std::string>& StartupSplashRunner::CachedSplashJson() {
    return Cache().cachedSplashJson;
}

int StartupSplashRunner::CachedSplashJsonRank() {
    return Cache().cachedSplashJsonRank;
}

bool StartupSplashRunner::IsStreamingAssetsPrewarmStarted() {
    return Cache().isStreamingAssetsPrewarmStarted;
}

bool StartupSplashRunner::IsStreamingAssetsPrewarmFinished() {
    return Cache().isStreamingAssetsPrewarmFinished;
}

// Rank alone decides here; the text is not parsed, so readers must still test it with
// IsUsableSplashConfigJson. An equal or higher rank replaces what is cached. For example, the
// built-in text (1) arriving after the streaming-assets copy (2) is dropped, while the reverse
// order overwrites.
void StartupSplashRunner::TryUpdateCachedSplashJson(const std::string& json, int rank) {
    if (json.empty())
        return;
    SplashCache& cache = Cache();
    if (rank < cache.cachedSplashJsonRank && cache.cachedSplashJson && !cache.cachedSplashJson->empty())
        return;
    cache.cachedSplashJson = json;
    cache.cachedSplashJsonRank = rank;
}

bool StartupSplashRunner::TryParseJson(const std::string& json, std::optional<StartupSplashConfigData>& config) {
    config = json.empty() ? std::nullopt : Parse(json);
    return config.has_value();
}

// The config is filled whenever the text parses, even if the answer is false because the splash is
// disabled or names no picture. Callers must go by the return value, not by whether the config is
// set.
bool StartupSplashRunner::IsUsableSplashConfigJson(const std::string& json,
                                                   std::optional<StartupSplashConfigData>& config) {
    if (!TryParseJson(json, config))
        return false;
    return config->enabled && !Engine::IsEmptyOrWhiteSpace(config->imagePath);
}

std::optional<std::string> StartupSplashRunner::LoadBuiltInConfigText() {
    return BuiltInMedia::LoadText(FallbackResourcePath);
}

std::string StartupSplashRunner::BuildStreamingAssetsConfigUrl() {
    std::string path = Files::StreamingAssetsFolder();
    if (!path.ends_with('/'))
        path += '/';
    path += StreamingAssetsRelativePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.starts_with('/'))
        return "file://" + path;
    return path;
}

// Turns a written path into the form the loaders are asked for: " \UI\splash.PNG " becomes
// "UI/splash". Blank input, or slashes alone, gives an empty string, on which RunSplashIfNeeded
// ends the splash.
std::string StartupSplashRunner::NormalizeImageResourcePath(const std::string& raw) {
    if (Engine::IsEmptyOrWhiteSpace(raw))
        return {};
    std::string path = Engine::Trim(raw);
    std::replace(path.begin(), path.end(), '\\', '/');
    for (std::string_view ending : {".png", ".jpg", ".jpeg"})
        if (Engine::EndsWithIgnoreCase(path, ending)) {
            const std::size_t dot = path.find_last_of('.');
            // A name that is nothing but an ending, such as ".png", is kept, as erasing from
            // position 0 would leave nothing.
            if (dot != 0)
                path.erase(dot);
            // One ending at most is removed: "a.png.jpg" becomes "a.png".
            break;
        }
    const std::size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

// Start-up.

void StartupSplashRunner::PrewarmSplashConfigBeforeSceneLoad() {
    SplashCache& cache = Cache();
    if (cache.didPrewarmBeforeSceneLoad)
        return;
    cache.didPrewarmBeforeSceneLoad = true;
    if (const std::optional<std::string> builtIn = LoadBuiltInConfigText())
        TryUpdateCachedSplashJson(*builtIn, BuiltInRank);
    if (cache.isStreamingAssetsPrewarmStarted)
        return;
    cache.isStreamingAssetsPrewarmStarted = true;
    GameObject& object = GameObject::Create("StartupSplashStreamingAssetsPrewarm");
    // The fetch runs on this object's component, so the object has to survive the scene load that
    // follows.
    DontDestroyOnLoad(object);
    object.AddComponent<StreamingAssetsPrewarmLoader>().StartPrewarm();
}

void StreamingAssetsPrewarmLoader::StartPrewarm() {
    StartRoutine(LoadStreamingAssetsConfig());
}

Routine StreamingAssetsPrewarmLoader::LoadStreamingAssetsConfig() {
    const std::string url = StartupSplashRunner::BuildStreamingAssetsConfigUrl();
    if (!url.empty()) {
        auto response = std::make_shared<FetchResponse>();
        co_await FetchUrl(url, response);
        if (const std::optional<std::string> text = TextOf(*response))
            StartupSplashRunner::TryUpdateCachedSplashJson(*text, StartupSplashRunner::StreamingAssetsRank);
    }
    // Set after the cache has been updated and on failure as well. LoadConfigJsonWithFallback
    // stops waiting on this flag, so setting it earlier could end the wait before the document is
    // there.
    Cache().isStreamingAssetsPrewarmFinished = true;
    Destroy(&Object());
}

void StartupSplashRunner::Bootstrap() {
    GameObject& object = GameObject::Create("StartupSplashRunner");
    DontDestroyOnLoad(object);
    object.AddComponent<StartupSplashRunner>();
}

void StartupSplashRunner::Start() {
    StartRoutine(RunSplashIfNeeded());
}

// The canvas is a separate object that survives scene loads, so it would stay on screen if the
// runner went without removing it. After TearDownAndEnd this second call finds empty handles and
// does nothing.
void StartupSplashRunner::OnDestroy() {
    TeardownSplash();
}

// The shell.

void StartupSplashRunner::ApplySolidColorToImage(Engine::Image* img, const Color& color) {
    if (!img)
        return;
    // An image without a sprite is drawn as a plain rectangle of its colour.
    img->SetSprite({});
    img->SetType(Engine::Image::Type::Simple);
    img->SetColor(color);
}

GameObject& StartupSplashRunner::BuildCanvasObject(float alpha) {
    GameObject& root = GameObject::Create("StartupSplashCanvas");
    DontDestroyOnLoad(root);
    root.AddComponent<Engine::Canvas>().SetSortOrder(CanvasSortingOrder);
    root.AddComponent<Engine::GraphicRaycaster>();
    Engine::CanvasScaler& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::CanvasScaler::Mode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(1);
    Engine::CanvasGroup& group = root.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(alpha);
    // Blocking raycasts makes the canvas take the taps, while the scene below is already running;
    // nothing on the canvas itself reacts to them.
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    StretchOverParent(root.Transform());
    return root;
}

void StartupSplashRunner::BuildSplashShell(const StartupSplashConfigData& cfg) {
    // The first shell stays, and a later call with another configuration does not recolour it.
    // That is why RunSplashIfNeeded sets the background colour itself.
    if (_splashCanvasRoot)
        return;
    GameObject& root = BuildCanvasObject(1);
    _splashCanvasRoot = root;
    _rootCanvasGroup = root.GetComponent<Engine::CanvasGroup>();
    _rootRt = root.Transform();

    GameObject& background = GameObject::Create("Background", &root);
    StretchOverParent(background.Transform());
    Engine::Image& image = background.AddComponent<Engine::Image>();
    ApplySolidColorToImage(&image, cfg.BackgroundColor());
    _backgroundImage = image;

    // Created after the background so that the picture is drawn on top of it. RunSplashIfNeeded
    // finds this object by its name; with a different name it would take the ShowSplashFullCreate
    // path.
    GameObject& mask = GameObject::Create("SplashMask", &root);
    StretchOverParent(mask.Transform());
    mask.AddComponent<Engine::RectMask2D>();
}

// BuildSplashShell reads just the background colour, so the placeholder path is not loaded. The
// colour defaults 0, 0, 0, 1 make the shell opaque black until the real document is known.
void StartupSplashRunner::EnsureProvisionalBlockingShell() {
    StartupSplashConfigData provisional;
    provisional.enabled = true;
    provisional.imagePath = "__provisional__";
    provisional.fadeInSeconds = 0;
    provisional.holdSeconds = 0;
    provisional.fadeOutSeconds = 0;
    BuildSplashShell(provisional);
}

void StartupSplashRunner::TryCreateEarlyBlockingShell() {
    std::optional<std::string> text = Cache().cachedSplashJson;
    if (!text) {
        if (const std::optional<std::string> builtIn = LoadBuiltInConfigText())
            TryUpdateCachedSplashJson(*builtIn, BuiltInRank);
        text = Cache().cachedSplashJson;
    }
    std::optional<StartupSplashConfigData> config;
    if (text && IsUsableSplashConfigJson(*text, config))
        BuildSplashShell(*config);
}

void StartupSplashRunner::TeardownSplash() {
    if (GameObject* root = _splashCanvasRoot.Get())
        Destroy(root);
    // Clearing the handles lets this be called repeatedly and lets BuildSplashShell build again
    // afterwards.
    _splashCanvasRoot = nullptr;
    _rootCanvasGroup = nullptr;
    _backgroundImage = nullptr;
    _rootRt = nullptr;
}

void StartupSplashRunner::TearDownAndEnd() {
    TeardownSplash();
    Destroy(&Object());
}

// Choosing the document.

Routine StartupSplashRunner::LoadConfigJsonWithFallback(std::function<void(std::optional<std::string>)> onDone) {
    // Tries the cached text, then the built-in one, then the running prewarm, and last a fetch of
    // its own. Each path calls onDone exactly once. A usable cached or built-in document is taken
    // without waiting for the streaming-assets copy.
    std::optional<StartupSplashConfigData> config;
    if (const std::optional<std::string> cached = Cache().cachedSplashJson;
        cached && IsUsableSplashConfigJson(*cached, config)) {
        onDone(cached);
        co_return;
    }
    if (const std::optional<std::string> builtIn = LoadBuiltInConfigText();
        builtIn && IsUsableSplashConfigJson(*builtIn, config)) {
        TryUpdateCachedSplashJson(*builtIn, BuiltInRank);
        onDone(builtIn);
        co_return;
    }
    if (Cache().isStreamingAssetsPrewarmStarted && !Cache().isStreamingAssetsPrewarmFinished) {
        // The wait is counted in frames, so its length depends on the frame rate: 120 frames are
        // about 2 seconds at 60 frames per second.
        for (int waited = 0; waited < MaxStreamingAssetsWaitFrames; ++waited) {
            if (Cache().isStreamingAssetsPrewarmFinished)
                break;
            const std::optional<std::string> cached = Cache().cachedSplashJson;
            // The rank test skips a built-in document, which was already found unusable above;
            // only a streaming-assets copy can change the outcome here.
            if (Cache().cachedSplashJsonRank >= StreamingAssetsRank && cached &&
                IsUsableSplashConfigJson(*cached, config)) {
                onDone(cached);
                co_return;
            }
            co_await NextFrame();
        }
    }
    auto text = std::make_shared<std::optional<std::string>>();
    co_await FetchStreamingAssetsCopy(text);
    // This text has not been checked and may be absent, disabled or malformed; RunSplashIfNeeded
    // tests it again.
    onDone(*text);
}

// A routine hands back no value, so the text travels through the shared pointer, which stays empty
// when the fetch fails.
Routine StartupSplashRunner::FetchStreamingAssetsCopy(std::shared_ptr<std::optional<std::string>> text) {
    auto response = std::make_shared<FetchResponse>();
    co_await FetchUrl(BuildStreamingAssetsConfigUrl(), response);
    *text = TextOf(*response);
    if (*text)
        TryUpdateCachedSplashJson(**text, StreamingAssetsRank);
}

// The run.

Routine StartupSplashRunner::RunSplashIfNeeded() {
    // Must come before the first co_await, so that the screen is covered while the document and
    // the texture are loading.
    EnsureProvisionalBlockingShell();
    TryCreateEarlyBlockingShell();

    auto chosen = std::make_shared<std::optional<std::string>>();
    // Named first: GCC 12 destroys a lambda written inside a co_await expression twice.
    std::function<void(std::optional<std::string>)> onDone = [chosen](std::optional<std::string> text) {
        *chosen = std::move(text);
    };
    co_await LoadConfigJsonWithFallback(onDone);
    std::optional<StartupSplashConfigData> parsed;
    if (!*chosen || !IsUsableSplashConfigJson(**chosen, parsed)) {
        TearDownAndEnd();
        co_return;
    }
    const StartupSplashConfigData cfg = *parsed;
    // The shell normally stands already in the provisional colour and is recoloured in place; it
    // is built here if the background has gone.
    if (Engine::Image* background = _backgroundImage.Get())
        ApplySolidColorToImage(background, cfg.BackgroundColor());
    else
        BuildSplashShell(cfg);

    const std::string path = NormalizeImageResourcePath(cfg.imagePath);
    if (path.empty()) {
        TearDownAndEnd();
        co_return;
    }
    auto texture = std::make_shared<Texture>();
    co_await LoadSplashTexture(path, texture);
    if (!*texture) {
        TearDownAndEnd();
        co_return;
    }
    texture->SetFilter(TextureFilter::Bilinear);

    GameObject* root = _splashCanvasRoot.Get();
    GameObject* mask = root ? root->FindChild("SplashMask") : nullptr;
    if (!mask) {
        // Without the mask there is no place for the picture, so a complete canvas is built for
        // this run. Destroying the runner afterwards also clears what is left of the first shell,
        // through OnDestroy.
        co_await ShowSplashFullCreate(cfg, *texture);
        Destroy(&Object());
        co_return;
    }
    // The picture gets a group of its own so that it fades in over a background that stays opaque.
    // The fade-out then uses the root group, taking picture and background away together.
    const Handle<Engine::CanvasGroup> imageGroup =
        PlaceSplashImage(*mask, *texture, true).GetComponent<Engine::CanvasGroup>();
    co_await FadeCanvasGroup(imageGroup, 0, 1, cfg.fadeInSeconds);
    for (float held = 0; held < cfg.holdSeconds;) {
        co_await NextFrame();
        // Unscaled time keeps the hold at its real length even when the game's time scale is
        // changed or zero. A hold of 0 skips the loop.
        held += Engine::Time().unscaledDeltaTime;
    }
    co_await FadeCanvasGroup(_rootCanvasGroup, 1, 0, cfg.fadeOutSeconds);
    TearDownAndEnd();
}

Routine StartupSplashRunner::LoadSplashTexture(std::string path, std::shared_ptr<Texture> texture) {
    if (LoadManager* loads = LoadManager::Instance()) {
        // The outer optional tells whether the load manager has answered, the inner reference
        // whether it found a texture. Both are needed to tell "still loading" from "not found".
        auto answer = std::make_shared<std::optional<TextureRef>>();
        loads->LoadAsync<Texture>(path, [answer](TextureRef loaded) { *answer = std::move(loaded); });
        RoutineWait answered = WaitUntil([answer] { return answer->has_value(); });
        // The callback may already have run inside LoadAsync, in which case there is nothing to
        // wait for.
        if (!answer->has_value())
            co_await answered;
        if (**answer)
            *texture = ***answer;
    }
    // Reached with no load manager or with an empty answer. If the built-in resources lack the
    // picture too, the texture stays empty and the caller ends the splash.
    if (!*texture)
        if (const TextureRef builtIn = BuiltInResources::LoadTexture(path))
            *texture = *builtIn;
}

GameObject& StartupSplashRunner::PlaceSplashImage(GameObject& mask, const Texture& tex, bool withOwnGroup) {
    GameObject& object = GameObject::Create("SplashImage", &mask);
    Engine::RawImage& image = object.AddComponent<Engine::RawImage>();
    image.SetTexture(tex);
    image.SetUvRect({0, 0, 1, 1});
    image.SetColor({1, 1, 1, 1});
    Engine::RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    GameObject& root = mask.Root();
    LayoutSplashToFitWidth(&rect, &root.Transform(), tex.Width(), tex.Height());
    if (withOwnGroup) {
        Engine::CanvasGroup& group = object.AddComponent<Engine::CanvasGroup>();
        // Starts invisible so that the picture does not flash at full strength before its fade
        // begins.
        group.SetAlpha(0);
        group.SetBlocksRaycasts(false);
    }
    return object;
}

// The width is fixed and the height follows: a 1000 by 500 texture on a root 1080 wide becomes
// 1080 by 540. The height is not limited to the root's, so a tall picture runs past it and the
// mask cuts it off.
void StartupSplashRunner::LayoutSplashToFitWidth(Engine::RectTransform* rawRt, Engine::RectTransform* rootRt, int texW,
                                                 int texH) {
    if (!rawRt || texW <= 0 || texH <= 0)
        return;
    float width = rootRt ? rootRt->Rect().width : 0;
    // A missing root, or one that reports almost no width, would shrink the picture to nothing, so
    // the screen width stands in.
    if (width <= 1)
        width = static_cast<float>(Engine::Screen().width);
    const float height = width * static_cast<float>(texH) / static_cast<float>(texW);
    rawRt->SetSizeDelta({width, height});
}

// Moves alpha in a straight line over unscaled time: from 0 to 1 in 0.5 seconds, 0.1 seconds in
// gives 0.2. The handle is tested again after each frame because the canvas can be destroyed
// during the fade. A duration of zero or less sets the end value at once.
Routine StartupSplashRunner::FadeCanvasGroup(Handle<Engine::CanvasGroup> cg, float from, float to, float duration) {
    if (!cg)
        co_return;
    if (duration <= 0) {
        cg->SetAlpha(to);
        co_return;
    }
    for (float elapsed = 0; elapsed < duration && cg;) {
        elapsed += Engine::Time().unscaledDeltaTime;
        // The last frame usually overshoots the duration, and clamping keeps alpha from passing
        // its target.
        cg->SetAlpha(from + (to - from) * Clamp01(elapsed / duration));
        co_await NextFrame();
    }
    if (cg)
        cg->SetAlpha(to);
}

// Here the whole canvas starts transparent and fades in as one, background included, so the
// picture needs no group of its own. The canvas is held by a local handle that TeardownSplash does
// not know, so this routine destroys it at the end.
Routine StartupSplashRunner::ShowSplashFullCreate(StartupSplashConfigData cfg, Texture tex) {
    const Handle<GameObject> root = BuildCanvasObject(0);
    GameObject& background = GameObject::Create("Background", root.Get());
    StretchOverParent(background.Transform());
    ApplySolidColorToImage(&background.AddComponent<Engine::Image>(), cfg.BackgroundColor());
    GameObject& mask = GameObject::Create("SplashMask", root.Get());
    StretchOverParent(mask.Transform());
    mask.AddComponent<Engine::RectMask2D>();
    PlaceSplashImage(mask, tex, false);

    const Handle<Engine::CanvasGroup> group = root->GetComponent<Engine::CanvasGroup>();
    co_await FadeCanvasGroup(group, 0, 1, cfg.fadeInSeconds);
    for (float held = 0; held < cfg.holdSeconds;) {
        co_await NextFrame();
        held += Engine::Time().unscaledDeltaTime;
    }
    co_await FadeCanvasGroup(group, 1, 0, cfg.fadeOutSeconds);
    if (root)
        Destroy(root.Get());
}

}  // namespace Reelplot
