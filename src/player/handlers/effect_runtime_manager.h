#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/effect_node.h"
#include "story/story_data.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class AudioSource;
class Canvas;
class Image;
}  // namespace Engine

class StoryPlayerView;
struct EffectFrames;

/// Numbers the playbacks of one effect object: a routine whose number is no longer the object's has been taken
/// over by a newer playback or by a clearing, and stops by itself.
class EffectPlayToken : public Component {
public:
    int Token = 0;
    /// The node whose playback last took the object.
    std::string EffectNodeId;
};

/// Plays effect nodes as frame animations with a sound over the in-play screen. Effect objects are pooled per node
/// and never destroyed; a node has at most max(1, `maxAliveCount`) playbacks alive, one more takes over the oldest.
/// Callers test the node's conditions and apply its variable effects themselves.
class EffectRuntimeManager : public Component {
public:
    /// The runtime on the host object, added when there is none; null without a host.
    static EffectRuntimeManager* Ensure(GameObject* host);

    /// Starts one playback of the node over the view's canvas. The steps before the first wait run within the call.
    void Play(NodeRef<EffectNode> node, Handle<StoryPlayerView> view);
    /// Clears the playing effects marked to clear on a node change, but those started less than 0.2 s ago.
    void ClearOnNodeChanged();

    // ---- Frame sprites ----

    /// Through the asset loader at once, trying each candidate path; null when none loads.
    SpriteRef TryLoadEffectSprite(const std::string& rawPath);
    /// Through the asset loader, one candidate after another; `onDone` is called once, with null when none loads.
    Routine TryLoadEffectSpriteViaLoadManagerAsync(std::string rawPath, std::function<void(SpriteRef)> onDone);
    /// Reads an image file of the streaming-assets folder; the sprite is new and belongs to the caller's playback.
    Routine TryLoadEffectSpriteViaWebRequest(std::string rawPath, std::function<void(SpriteRef)> onDone);
    static std::vector<std::string> BuildLoaderPathCandidates(const std::string& rawPath);
    static std::vector<std::string> BuildWebRequestPathCandidates(const std::string& rawPath);
    /// The address of a path inside the streaming-assets folder; empty when the path would lead outside it.
    static std::string BuildStreamingAssetUrl(const std::string& relativePath);

    // ---- State, for the screen's own checks ----

    /// Playing objects per node, oldest first.
    std::map<std::string, std::vector<Handle<GameObject>>> activeByNodeId;
    /// Idle objects per node, first in first out.
    std::map<std::string, std::deque<Handle<GameObject>>> poolByNodeId;
    std::vector<Handle<GameObject>> clearOnNodeChangeEffects;
    /// Unscaled seconds since start of each object's last playback start.
    std::map<const GameObject*, double> effectStartedAt;

    static constexpr float CLEAR_PROTECT_SECONDS = 0.2f;

    void OnDisable() override;

private:
    Engine::Canvas* ResolveCanvas(const StoryPlayerView& view);
    GameObject* CreateEffectObject(const EffectNode& node, const StoryPlayerView& view);
    Routine PlayRoutine(NodeRef<EffectNode> node, Handle<GameObject> go, int playToken);
    /// Loads the node's frames in order; sprites read from files go into `disposables`.
    Routine LoadEffectFrames(NodeRef<EffectNode> node, Handle<GameObject> go, int playToken,
                             std::shared_ptr<std::vector<SpriteRef>> disposables, std::shared_ptr<EffectFrames> loaded);
    /// Shows the frames for the node's lifetime, then waits its out delay.
    Routine AnimateEffect(NodeRef<EffectNode> node, Handle<GameObject> go, Handle<Engine::Image> image, int playToken,
                          std::vector<SpriteRef> frames);
    void FinishPlayToPool(const EffectNode& node, GameObject* go, Engine::Image* image,
                          const std::shared_ptr<std::vector<SpriteRef>>& disposableSprites, int playToken);
    Routine PlayEffectSoundRoutine(NodeRef<EffectNode> node);
    void PlayLoadedEffectSound(const AudioClipRef& clip, const EffectNode& node);
    Engine::AudioSource* ResolveAudioSource();
    static void DestroyRuntimeSprites(std::vector<SpriteRef>& sprites);
    /// Ends the object's playback and puts it back into its node's pool.
    void ReturnToPool(GameObject& go);
    void ForgetDisposables(const std::shared_ptr<std::vector<SpriteRef>>& sprites);

    Handle<Engine::Canvas> resolvedStoryCanvas;
    Handle<Engine::AudioSource> effectAudioSource;
    /// The sprites that running playbacks alone own, released when the runtime is switched off.
    std::vector<std::shared_ptr<std::vector<SpriteRef>>> disposablesInFlight;
};

}  // namespace Reelplot
