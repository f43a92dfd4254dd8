#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "story/danmaku_data.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class RectTransform;
class VideoPlayer;
struct Color;
}  // namespace Engine
class DanmakuNetworkManager;
struct DanmakuInfo;

/// Lays the bullet comments over the playing video: it keeps every video node's comments in memory, shows a stored
/// one when the clip reaches its time, shows what the comment service delivers while the clip plays at once, shows
/// and sends the player's own, and moves and removes what is on screen. The one display of the game: found in the
/// scene, else made on first use.
class DanmakuManager : public Component {
public:
    // ---- Set in the scene ----

    /// One comment on screen: a rectangle holding a text.
    ObjectTemplate danmakuTemplate;
    /// Holds the comment objects and nothing else; found or made over the first canvas when unset.
    Handle<Engine::RectTransform> danmakuContainer;
    float maxDanmakuCount = 50;
    /// Canvas units per second of a comment whose speed is 1.
    float defaultSpeed = 10;
    /// Of every comment, in whole sizes.
    float fontSize = 24;
    bool enableTopDanmaku = true;
    bool enableBottomDanmaku = true;
    /// Scroll and Reverse comments, and those whose kind does not parse.
    bool enableScrollDanmaku = true;
    /// Its time and playing state drive the display; the first in the scene when unset.
    Handle<Engine::VideoPlayer> videoPlayer;
    /// Seconds by which a stored comment may be late and still show.
    float danmakuTimeWindow = 2;

    /// With the new current video node.
    Event<std::string> OnVideoNodeChanged;

    /// The display in use: the registered one, else one in the scene, else a new one that outlives scene loads.
    static DanmakuManager* Instance();

    /// Switches to a video node; nothing happens for the current one.
    void SetCurrentVideoNode(const std::string& videoNodeId);
    /// Takes every comment off the screen; the stored ones stay.
    void ClearAllDanmakus();
    /// Off also clears the screen; shows or hides the container.
    void EnableDanmaku(bool enable);
    /// The player's own comment: built, sent, stored and shown at once.
    void AddDanmakuToScreen(const std::string& content, DanmakuType type, DanmakuColor color);
    /// The stored list of that node, which can be changed; for an unknown node an empty list that is not stored.
    std::vector<DanmakuData>& GetDanmakusForVideoNode(const std::string& videoNodeId);
    static Engine::Color GetColorFromString(const std::string& color);
    static Engine::Color GetColorFromEnum(DanmakuColor color);

    void SetStoryPlayerActiveState(bool active);
    void OnStoryPlayerEnabled();
    void OnStoryPlayerDisabled();
    void OnStoryPlayerVideoNodeChanged(const std::string& videoNodeId);

    // ---- Heard from the comment service's client and the panel's hub ----

    void HandleDanmakuReceived(const DanmakuData& danmaku);
    void HandleDanmakuFiltered(const std::string& reason);
    void HandleError(const std::string& error);
    void HandleVideoNodeChanged(const std::string& videoNodeId);
    void HandleSendDanmaku(std::string content);
    void HandleSendDanmakuWithInfo(DanmakuInfo info);
    void HandleToggleDanmakuVisibility(bool isVisible);

    const std::string& CurrentVideoNodeId() const { return currentVideoNodeId; }
    bool IsEnabled() const { return isEnabled; }
    bool IsStoryPlayerActive() const { return isStoryPlayerActive; }
    /// On screen, oldest first.
    int ActiveDanmakuCount() const { return static_cast<int>(activeDanmakus.size()); }
    const DanmakuData& ActiveDanmakuAt(int index) const { return activeDanmakus[index].data; }
    GameObject* ActiveDanmakuObjectAt(int index) const { return activeDanmakus[index].object.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct OnScreen {
        DanmakuData data;
        Handle<GameObject> object;
        /// The parsed kind; none when it does not parse.
        std::optional<DanmakuType> kind;
        /// The placement point: the centre from the container's bottom-left corner.
        Engine::Vector2 position;
        float width = 0;
    };

    bool Initialize();
    void ConnectStoryPlayer();
    void ConnectClient();
    void DisconnectClient();
    void OnVideoStarted(Engine::VideoPlayer& player);
    bool CanShow() const;
    float VideoTime() const;
    bool VideoPlaying() const;

    void ShowDanmaku(const DanmakuData& danmaku);
    /// Sets the comment's text up as it shows; false when the template has none.
    bool DressText(GameObject& object, const DanmakuData& danmaku, Engine::Vector2& size) const;
    /// Where a comment of this size starts, from the container's bottom-left corner; none while its kind is off.
    std::optional<Engine::Vector2> StartOf(std::optional<DanmakuType> kind, Engine::Vector2 size) const;
    void MoveDanmakus(float deltaTime);
    void RemoveDanmakuAt(int index);
    void CheckTimedDanmakus(float currentVideoTime);
    bool ShouldFilterDanmaku(DanmakuData& danmaku, std::string& reason) const;
    bool IsOnScreen(const std::string& id) const;
    void RearmNode(const std::string& videoNodeId);
    /// Fetches the node's comments and keeps a non-empty answer under that node.
    void FetchNode(const std::string& videoNodeId, bool markNotShown);

    std::string currentVideoNodeId;
    std::vector<OnScreen> activeDanmakus;
    std::map<std::string, std::vector<DanmakuData>> videoNodeDanmakus;
    /// Handed out for a node that has no list.
    std::vector<DanmakuData> unstoredList;
    bool isEnabled = true;
    bool isStoryPlayerActive = false;
    /// Another display was the instance already; this one removes itself.
    bool duplicate = false;
    Handle<DanmakuNetworkManager> networkManager;
    Handle<DanmakuNetworkManager> subscribedClient;
    Handle<Engine::VideoPlayer> subscribedPlayer;
};

}  // namespace Reelplot
