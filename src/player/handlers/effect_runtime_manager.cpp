/*
 * Plays effect nodes as frame animations with sound. Play takes an object from the node's active
 * list or pool, or makes one, and starts separate routines for picture and sound. The picture
 * routine waits, places the object, loads the frames, animates them and hands the object back
 * through FinishPlayToPool. Objects move between activeByNodeId and poolByNodeId, both keyed by
 * node id, so an object is reused only under the id it was made for. ClearOnNodeChanged and
 * OnDisable cut playbacks short by returning their objects early.
 */
#include "player/handlers/effect_runtime_manager.h"

#include "engine/media/audio_source.h"
#include "engine/platform/random.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "loading/load_manager.h"
#include "player/view/story_player_view.h"

#include <algorithm>
#include <cmath>

// Effect nodes play beside the story: pooled objects on the screen's canvas, each playback numbered by its token so
// that a routine whose object was taken over or cleared stops by itself at its next check.

namespace Reelplot {

namespace {

/// The parent's size when it has one; a portrait screen's otherwise.
Vector2 ParentSize(const GameObject& go) {
    const GameObject* parent = go.Parent();
    if (!parent)
        return {1080, 1920};
    const RectTransform::Area area = parent->Transform().Rect();
    return {area.width, area.height};
}

// Puts the bounds in order, so a node whose minimum exceeds its maximum still draws from the range
// between them.
float Draw(float a, float b) {
    return RandomFloat(std::min(a, b), std::max(a, b));
}

/// The frame that follows `index` in the node's animation mode.
int NextFrameIndex(const std::string& mode, int index, int& direction, int frameCount) {
    const int last = frameCount - 1;
    // Holds the last frame until the lifetime is over.
    if (mode == "once")
        return std::min(index + 1, last);
    // Turns round at either end without repeating the end frame: four frames run 0, 1, 2, 3, 2, 1,
    // 0, 1. With a single frame the clamp holds the index at 0.
    if (mode == "pingpong") {
        index += direction;
        if (index < 1 || index >= last)
            direction = -direction;
        return std::clamp(index, 0, std::max(last, 0));
    }
    // Any other mode loops. The modulo needs at least one frame, which PlayRoutine ensures by
    // leaving early when none loaded.
    return (index + 1) % frameCount;
}

/// Where the node puts its effect: a point of the clip, moved by a random offset, at its size, turn and a random scale.
void PlaceOverClip(const EffectNode& node, RectTransform& rect) {
    const Vector2 parent = ParentSize(rect.Object());
    // The vertical centre is flipped for the anchor: overlayCenterY 0.25 becomes 0.75. Values
    // outside 0 to 1 are pinned to the parent's edge.
    const Vector2 anchor{std::clamp(node.overlayCenterX, 0.0f, 1.0f), 1 - std::clamp(node.overlayCenterY, 0.0f, 1.0f)};
    rect.SetAnchors(anchor, anchor);
    // Offsets are fractions of the parent's size and work both ways: 0.1 on a parent 1080 wide
    // moves the effect by up to 108 to either side. The absolute value keeps the lower bound below
    // the upper one for a negative setting.
    const float offsetX = std::abs(node.randomOffsetX);
    const float offsetY = std::abs(node.randomOffsetY);
    rect.SetAnchoredPosition({parent.x * RandomFloat(-offsetX, offsetX), parent.y * RandomFloat(-offsetY, offsetY)});
    rect.SetSizeDelta({std::max(parent.x * node.overlayWidth, 1.0f), std::max(parent.y * node.overlayHeight, 1.0f)});
    rect.SetRotation(-node.overlayRotationDeg);
    const float scale = Draw(node.randomScaleMin, node.randomScaleMax);
    rect.SetLocalScale({scale, scale});
}

/// Shrinks the placed size to the frames' proportions, so that the picture is not stretched.
void FitToFrame(RectTransform& rect, Vector2 frame) {
    // A frame without height has no ratio to fit to, so the placed size stays.
    if (frame.y <= 0)
        return;
    const float aspect = frame.x / frame.y;
    float width = std::max(rect.SizeDelta().x, 1.0f);
    float height = std::max(rect.SizeDelta().y, 1.0f);
    // Only the side that is too long shrinks. A 540 by 480 area with a 200 by 400 frame has a
    // ratio of 1.125 against 0.5, so the width becomes 240; a 300 by 600 area with a square frame
    // becomes 300 by 300.
    if (width / height > aspect)
        width = aspect * height;
    else
        height = width / aspect;
    rect.SetSizeDelta({std::max(width, 1.0f), std::max(height, 1.0f)});
}

/// The random lifetime, or the fixed one when that is not positive.
float LifeTimeOf(const EffectNode& node) {
    // With both random bounds at 0 and a lifeTime of 2 the result is 2. The negated comparison
    // also sends a NaN to the fixed value, and 0.05 is the floor for either source.
    float lifeTime = Draw(node.randomLifeTimeMin, node.randomLifeTimeMax);
    if (!(lifeTime > 0))
        lifeTime = node.lifeTime;
    return std::max(lifeTime, 0.05f);
}

/// Whether the object still runs this playback: not taken over by a newer one, nor cleared.
bool StillPlays(const Handle<GameObject>& go, int playToken) {
    const EffectPlayToken* token = go ? go->GetComponent<EffectPlayToken>() : nullptr;
    return token && token->Token == playToken;
}

}  // namespace

/// A playback's frames as they load.
struct EffectFrames {
    // Holds only the frames that loaded, in the node's order; a path that failed leaves no gap.
    std::vector<SpriteRef> sprites;
    /// The playback was taken over or cleared meanwhile.
    bool interrupted = false;
};

// Reuses the host's manager, so that the active lists and pools are not split between two of them.
EffectRuntimeManager* EffectRuntimeManager::Ensure(GameObject* host) {
    if (!host)
        return nullptr;
    if (auto* existing = host->GetComponent<EffectRuntimeManager>())
        return existing;
    return &host->AddComponent<EffectRuntimeManager>();
}

void EffectRuntimeManager::Play(NodeRef<EffectNode> node, Handle<StoryPlayerView> view) {
    if (!node || !view || node->frameImagePaths.empty())
        return;
    std::vector<Handle<GameObject>>& active = activeByNodeId[node->nodeId];
    // Destroyed objects leave the list first; otherwise they would count towards the limit below,
    // and the front could be an empty handle.
    std::erase_if(active, [](const Handle<GameObject>& go) { return !go; });

    GameObject* go = nullptr;
    // The list runs from oldest to newest, so at the limit the oldest playback gives up its
    // object. With maxAliveCount 2 and two playing, the front one is reused; 0 or less counts as
    // 1.
    if (static_cast<int>(active.size()) >= std::max(1, node->maxAliveCount)) {
        go = active.front().Get();
        active.erase(active.begin());
    } else if (auto pool = poolByNodeId.find(node->nodeId); pool != poolByNodeId.end()) {
        // Handles whose object was destroyed in the pool are dropped until a live one turns up.
        while (!go && !pool->second.empty()) {
            go = pool->second.front().Get();
            pool->second.pop_front();
        }
    }
    if (!go)
        go = CreateEffectObject(*node, *view);
    if (!go)
        return;

    auto* token = go->GetComponent<EffectPlayToken>();
    if (!token)
        token = &go->AddComponent<EffectPlayToken>();
    token->EffectNodeId = node->nodeId;
    // If the object last ran as 4, this playback is 5, and a routine still carrying 4 no longer
    // matches.
    const int playToken = ++token->Token;

    go->SetActive(true);
    // Renewed on reuse as well, so the protection in ClearOnNodeChanged counts from this playback
    // and not from the object's creation.
    effectStartedAt[go] = Time().unscaledTime;
    active.push_back(go);
    StartRoutine(PlayEffectSoundRoutine(node));
    StartRoutine(PlayRoutine(node, go, playToken));
}

// The canvas holding the story's video comes first, then that of a graphic below the view. Only
// the scene-wide search is remembered, since the other two depend on the view passed in.
Canvas* EffectRuntimeManager::ResolveCanvas(const StoryPlayerView& view) {
    if (RawImage* display = view.VideoDisplay())
        if (auto* canvas = display->GetComponentInParent<Canvas>(true))
            return canvas;
    if (auto* graphic = view.GetComponentInChildren<Graphic>(true))
        if (auto* canvas = graphic->GetComponentInParent<Canvas>(true))
            return canvas;
    if (resolvedStoryCanvas)
        return resolvedStoryCanvas.Get();
    resolvedStoryCanvas = FindObjectOfType<Canvas>();
    return resolvedStoryCanvas.Get();
}

GameObject* EffectRuntimeManager::CreateEffectObject(const EffectNode& node, const StoryPlayerView& view) {
    Canvas* canvas = ResolveCanvas(view);
    if (!canvas)
        return nullptr;
    GameObject& go = GameObject::Create("EffectNode_" + node.nodeId);
    go.SetParent(&canvas->Object(), false);
    RectTransform& rect = go.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    Image& image = go.AddComponent<Image>();
    // The effect lies over the story and must not catch the taps meant for it.
    image.SetRaycastTarget(false);
    // Covers frames whose proportions differ from the first one, which alone decides the fitted
    // rectangle.
    image.SetPreserveAspect(true);
    image.SetColor({1, 1, 1, 1});
    image.SetSprite({});
    image.SetEnabled(false);
    return &go;
}

Routine EffectRuntimeManager::PlayRoutine(NodeRef<EffectNode> node, Handle<GameObject> go, int playToken) {
    // Shared with disposablesInFlight so that OnDisable can still let go of the sprites when this
    // routine is stopped halfway. Each way out of the routine passes through FinishPlayToPool,
    // which takes the entry off again.
    auto disposables = std::make_shared<std::vector<SpriteRef>>();
    disposablesInFlight.push_back(disposables);
    Handle<Image> image = go ? go->GetComponent<Image>() : nullptr;
    if (!go || !image) {
        FinishPlayToPool(*node, go.Get(), image.Get(), disposables, playToken);
        co_return;
    }

    // An object taken over from a running playback may still be listed, so it is entered only when
    // absent.
    if (node->clearOnNodeChange && std::find(clearOnNodeChangeEffects.begin(), clearOnNodeChangeEffects.end(), go) ==
                                       clearOnNodeChangeEffects.end())
        clearOnNodeChangeEffects.push_back(go);
    image->SetSprite({});
    image->SetEnabled(false);

    if (const float inDelay = std::max(node->inDelay, 0.0f); inDelay > 0) {
        co_await WaitSeconds(inDelay);
        if (!StillPlays(go, playToken)) {
            FinishPlayToPool(*node, go.Get(), image.Get(), disposables, playToken);
            co_return;
        }
    }
    // Placed after the delay, so the parent's size is the one at the moment the effect is due.
    PlaceOverClip(*node, go->Transform());

    auto loaded = std::make_shared<EffectFrames>();
    co_await LoadEffectFrames(node, go, playToken, disposables, loaded);
    if (loaded->interrupted || loaded->sprites.empty()) {
        FinishPlayToPool(*node, go.Get(), image.Get(), disposables, playToken);
        co_return;
    }
    FitToFrame(go->Transform(), loaded->sprites.front()->Size());
    co_await AnimateEffect(node, go, image, playToken, loaded->sprites);
    FinishPlayToPool(*node, go.Get(), image.Get(), disposables, playToken);
}

Routine EffectRuntimeManager::LoadEffectFrames(NodeRef<EffectNode> node, Handle<GameObject> go, int playToken,
                                               std::shared_ptr<std::vector<SpriteRef>> disposables,
                                               std::shared_ptr<EffectFrames> loaded) {
    // Each path goes through up to three sources, the later ones only when the earlier gave
    // nothing. The token is checked again after each wait, because the object may have changed
    // hands meanwhile. Blank or failing paths are left out and do not end the playback.
    for (const std::string& path : node->frameImagePaths) {
        if (!StillPlays(go, playToken)) {
            loaded->interrupted = true;
            co_return;
        }
        if (IsEmptyOrWhiteSpace(path))
            continue;
        SpriteRef sprite = TryLoadEffectSprite(path);
        auto arrived = std::make_shared<SpriteRef>();
        std::function<void(SpriteRef)> onDone = [arrived](SpriteRef result) { *arrived = std::move(result); };
        if (!sprite) {
            co_await TryLoadEffectSpriteViaLoadManagerAsync(path, onDone);
            sprite = *arrived;
            if (!StillPlays(go, playToken)) {
                loaded->interrupted = true;
                co_return;
            }
        }
        if (!sprite) {
            co_await TryLoadEffectSpriteViaWebRequest(path, onDone);
            sprite = *arrived;
            // Recorded before the token check, so that a sprite arriving too late is still
            // released by FinishPlayToPool. Sprites from the other two sources are not listed as
            // this playback's own.
            if (sprite)
                disposables->push_back(sprite);
            if (!StillPlays(go, playToken)) {
                loaded->interrupted = true;
                co_return;
            }
        }
        if (sprite)
            loaded->sprites.push_back(std::move(sprite));
    }
}

Routine EffectRuntimeManager::AnimateEffect(NodeRef<EffectNode> node, Handle<GameObject> go, Handle<Image> image,
                                            int playToken, std::vector<SpriteRef> frames) {
    const float lifeTime = LifeTimeOf(*node);
    // The floor also keeps the loop finite: with a duration of 0 the elapsed time would never
    // grow.
    const float frameTime = std::max(node->frameDuration, 0.016f);

    image->SetEnabled(true);
    float elapsed = 0;
    int index = 0;
    int direction = 1;
    const int frameCount = static_cast<int>(frames.size());
    // Time is checked between frames, so the last one runs its full length: a lifetime of 0.05
    // with frames of 0.02 shows three frames and takes 0.06 seconds.
    while (elapsed < lifeTime && go && go->ActiveSelf() && StillPlays(go, playToken)) {
        image->SetSprite(*frames[static_cast<std::size_t>(index)]);
        co_await WaitSeconds(frameTime);
        if (!StillPlays(go, playToken))
            break;
        elapsed += frameTime;
        index = NextFrameIndex(node->animationType, index, direction, frameCount);
    }
    // The last picture stays visible during outDelay, as the image is switched off only in
    // FinishPlayToPool.
    if (StillPlays(go, playToken))
        if (const float outDelay = std::max(node->outDelay, 0.0f); outDelay > 0)
            co_await WaitSeconds(outDelay);
}

void EffectRuntimeManager::FinishPlayToPool(const EffectNode& node, GameObject* go, Image* image,
                                            const std::shared_ptr<std::vector<SpriteRef>>& disposableSprites,
                                            int playToken) {
    const EffectPlayToken* token = go ? go->GetComponent<EffectPlayToken>() : nullptr;
    // The object is gone, back in the pool or running a newer playback. Only this playback's own
    // sprites may be released then; touching the image or the lists would disturb the other user.
    if (!token || token->Token != playToken) {
        DestroyRuntimeSprites(*disposableSprites);
        ForgetDisposables(disposableSprites);
        return;
    }
    // The image lets go of its sprite before the playback's sprites are released.
    if (image) {
        image->SetSprite({});
        image->SetEnabled(false);
    }
    DestroyRuntimeSprites(*disposableSprites);
    ForgetDisposables(disposableSprites);
    go->SetActive(false);
    std::erase(clearOnNodeChangeEffects, Handle<GameObject>(go));
    effectStartedAt.erase(go);
    std::erase(activeByNodeId[node.nodeId], Handle<GameObject>(go));
    poolByNodeId[node.nodeId].push_back(go);
}

void EffectRuntimeManager::ForgetDisposables(const std::shared_ptr<std::vector<SpriteRef>>& sprites) {
    std::erase(disposablesInFlight, sprites);
}

void EffectRuntimeManager::DestroyRuntimeSprites(std::vector<SpriteRef>& sprites) {
    // A sprite read for one playback holds its own texture; letting go of the last reference frees both.
    sprites.clear();
}

void EffectRuntimeManager::ClearOnNodeChanged() {
    if (clearOnNodeChangeEffects.empty())
        return;
    // The loop puts protected effects back into the member list, so it walks a local one. The
    // explicit clear is needed because a moved-from vector has no guaranteed content.
    const std::vector<Handle<GameObject>> effects = std::move(clearOnNodeChangeEffects);
    clearOnNodeChangeEffects.clear();
    const double now = Time().unscaledTime;
    for (const Handle<GameObject>& go : effects) {
        if (!go)
            continue;
        if (auto started = effectStartedAt.find(go.Get()); started != effectStartedAt.end()) {
            // An effect younger than CLEAR_PROTECT_SECONDS survives this change and stays listed,
            // so the next change looks at it again.
            const double age = now - started->second;
            if (age >= 0 && age < CLEAR_PROTECT_SECONDS) {
                clearOnNodeChangeEffects.push_back(go);
                continue;
            }
        }
        ReturnToPool(*go);
    }
}

// Switched off with the story player's object, the routines stop where they stand: an effect left as it was would
// stay frozen on the canvas over whatever comes next, so every playing one goes back to its pool.
void EffectRuntimeManager::OnDisable() {
    for (auto& [nodeId, active] : activeByNodeId) {
        // A copy, because ReturnToPool erases each object from the very list being walked.
        const std::vector<Handle<GameObject>> playing = active;
        for (const Handle<GameObject>& go : playing)
            if (go)
                ReturnToPool(*go);
        active.clear();
    }
    clearOnNodeChangeEffects.clear();
    effectStartedAt.clear();
    // The stopped routines do not reach FinishPlayToPool, so their sprites are let go here.
    for (const std::shared_ptr<std::vector<SpriteRef>>& sprites : disposablesInFlight)
        DestroyRuntimeSprites(*sprites);
    disposablesInFlight.clear();
}

void EffectRuntimeManager::ReturnToPool(GameObject& go) {
    // Raising the token makes the routine's own FinishPlayToPool see a mismatch later. Without
    // that the object would enter the pool twice and could serve two playbacks at once. The
    // sprites loaded for the playback are left to that routine, or to OnDisable.
    auto* token = go.GetComponent<EffectPlayToken>();
    if (token)
        ++token->Token;
    if (token && !token->EffectNodeId.empty()) {
        std::erase(activeByNodeId[token->EffectNodeId], Handle<GameObject>(&go));
        poolByNodeId[token->EffectNodeId].push_back(&go);
    }
    effectStartedAt.erase(&go);
    if (auto* image = go.GetComponent<Image>()) {
        image->SetSprite({});
        image->SetEnabled(false);
    }
    go.SetActive(false);
}

// ---- Sound ----

Routine EffectRuntimeManager::PlayEffectSoundRoutine(NodeRef<EffectNode> node) {
    // The sound starts with Play and does not wait for inDelay. It does not watch the token
    // either, so clearing the picture does not by itself silence it.
    if (!node || IsEmptyOrWhiteSpace(node->soundEffectPath))
        co_return;
    LoadManager* loads = LoadManager::Instance();
    if (!loads)
        co_return;
    if (AudioClipRef clip = loads->Load<AudioClip>(node->soundEffectPath)) {
        PlayLoadedEffectSound(clip, *node);
        co_return;
    }
    // Held by both the routine and the callback, so a load that finishes after the deadline still
    // writes to live memory. The separate flag lets a load that arrives empty end the wait at
    // once.
    auto arrived = std::make_shared<AudioClipRef>();
    auto done = std::make_shared<bool>(false);
    loads->LoadAsync<AudioClip>(node->soundEffectPath, [arrived, done](AudioClipRef clip) {
        *arrived = std::move(clip);
        *done = true;
    });
    // Unscaled time keeps the 25 second limit running when the game's time scale is changed; a
    // clip that comes later is not played.
    const float deadline = Time().unscaledTime + 25;
    while (!*done && Time().unscaledTime < deadline)
        co_await NextFrame();
    if (*done && *arrived)
        PlayLoadedEffectSound(*arrived, *node);
}

void EffectRuntimeManager::PlayLoadedEffectSound(const AudioClipRef& clip, const EffectNode& node) {
    if (!clip)
        return;
    AudioSource* source = ResolveAudioSource();
    if (!source)
        return;
    source->SetPlayOnAwake(false);
    // The volume goes with this one shot, because the source is shared by the effects of all
    // nodes.
    source->PlayOneShot(clip, std::clamp(node.soundEffectVolume, 0.0f, 1.0f));
}

AudioSource* EffectRuntimeManager::ResolveAudioSource() {
    if (effectAudioSource)
        return effectAudioSource.Get();
    // A source of its own: on the story player's object the first one belongs to the subtitles, which stop theirs at
    // every line and would cut the effect's sound off with it.
    AudioSource& source = Object().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(false);
    // Made at first use and kept, so later sounds do not add further sources to the object.
    effectAudioSource = &source;
    return &source;
}

}  // namespace Reelplot
