/*
 * Finds or adds the player's handler components and gives each the story, the view and the other
 * handlers it works with. WireHandlers runs three groups in a fixed order, because many rows pass
 * on handlers that earlier rows have set up. When the story document arrives late,
 * ReinitializeAllHandlersForWebGL stores it and initialises the handlers again, and the two
 * Ensure...Initialized methods check which dependencies are present. Both routes work on the same
 * members, so a handler can be initialised more than once in one pass. A handler is passed as its
 * member stands at that moment, which is why moving a row can change what another one receives.
 */
#include "ads/ad_integration_service.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/hack/hack_ui_manager.h"
#include "player/handlers/achievement_handler.h"
#include "player/handlers/ad_handler.h"
#include "player/handlers/bgm_handler.h"
#include "player/handlers/card_handler.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/currency_view_visibility_handler.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/endpoint_handler.h"
#include "player/handlers/hack_handler.h"
#include "player/handlers/image_node_handler.h"
#include "player/handlers/input_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/memory_handler.h"
#include "player/handlers/node_playback_handler.h"
#include "player/handlers/product_showcase_handler.h"
#include "player/handlers/random_time_handler.h"
#include "player/handlers/system_activation_handler.h"
#include "player/handlers/task_handler.h"
#include "player/handlers/tip_handler.h"
#include "player/handlers/ui_panel_open_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/jump_manager.h"
#include "player/node_processing_handler.h"
#include "player/node_routing_handler.h"
#include "player/pause_handler.h"
#include "player/preload_handler.h"
#include "player/resource_cleanup_handler.h"
#include "player/shop_handler.h"
#include "player/story_data_handler.h"
#include "player/story_player.h"
#include "player/ui_initialization_handler.h"
#include "player/video/video_playback_handler.h"
#include "player/video/video_render_strategy.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"

namespace Reelplot {

namespace {

const char* SetOrNull(bool set) {
    return set ? "已设置" : "null";
}

}  // namespace

// Returns plain pointers that own nothing. Handlers that are absent are removed, so a position in
// the list does not identify a handler, and the order differs from the order of wiring.
std::vector<BaseNodeHandler*> StoryPlayer::WiredHandlers() const {
    std::vector<BaseNodeHandler*> handlers{dialogHandler.Get(),
                                           choiceHandler.Get(),
                                           cardHandler.Get(),
                                           hackHandler.Get(),
                                           bgmHandler.Get(),
                                           adHandler.Get(),
                                           variableEffectHandler.Get(),
                                           currencyViewVisibilityHandler.Get(),
                                           deathHandler.Get(),
                                           checkpointHandler.Get(),
                                           imageNodeHandler.Get(),
                                           randomTimeHandler.Get(),
                                           productShowcaseHandler.Get(),
                                           preloadHandler.Get(),
                                           memoryHandler.Get(),
                                           inputHandler.Get(),
                                           jumpHandler.Get(),
                                           nodeProcessingHandler.Get(),
                                           videoPlaybackHandler.Get(),
                                           nodeRoutingHandler.Get(),
                                           nodePlaybackHandler.Get(),
                                           tipHandler.Get(),
                                           endpointHandler.Get(),
                                           pauseHandler.Get(),
                                           taskHandler.Get(),
                                           achievementHandler.Get(),
                                           systemActivationHandler.Get(),
                                           uiPanelOpenHandler.Get(),
                                           resourceCleanupHandler.Get(),
                                           shopHandler.Get(),
                                           storyDataHandler.Get(),
                                           uiInitializationHandler.Get()};
    std::erase(handlers, nullptr);
    return handlers;
}

// ---- Story ads ----

void StoryPlayer::EnsureAdService() {
    // The message is written only when this call has added the component, so repeated calls do not
    // log again.
    if (EnsureAdded(adService))
        LogManager::Log("已添加广告服务组件 AdIntegrationService", LogTag::StoryPlayer);
}

// A jump manager already held is kept. If the instance is not there yet, the member stays null and
// the next caller tries again.
void StoryPlayer::EnsureJumpManager() {
    if (!jumpManager)
        jumpManager = JumpManager::Instance();
}

/// The rows of the wiring, in their order: each handler is found or added, then initialised when the story and the
/// view are there, and told the node the player held before this enable.
void StoryPlayer::WireHandlers() {
    // The order carries dependencies: the control group takes the variable effect, checkpoint,
    // random time and showcase handlers from the first group, and the flow group takes the jump,
    // hack and input handlers from the second.
    WireNodeSideHandlers();
    WireControlHandlers();
    WireFlowHandlers();
}

/// What goes with the nodes played: achievements, systems, panels, dialogue, choices, music, ads, variable effects,
/// the currency bar, deaths, checkpoints, random time, the showcase and the preload.
void StoryPlayer::WireNodeSideHandlers() {
    const Handle<StoryPlayer> self(this);
    Wire(achievementHandler, [&](auto& handler) { handler.Initialize(storyData, view); });
    Wire(systemActivationHandler, [&](auto& handler) { handler.Initialize(storyData, view); });
    Wire(uiPanelOpenHandler, [&](auto& handler) { handler.Initialize(storyData, view); });
    Wire(dialogHandler, [&](auto& handler) { handler.Initialize(storyData, view, self, subtitleController); });
    Wire(choiceHandler, [&](auto& handler) {
        // The tip handler the choice handler receives.
        WireTipHandler();
        handler.Initialize(storyData, view, self, adService, tipHandler);
    });
    Wire(bgmHandler, [&](auto& handler) { handler.Initialize(storyData, view, self); });
    // The card handler's own row comes later, in WireFlowHandlers, so this row passes what the
    // member already holds. When that is null, the warning is logged and the ad handler is
    // initialised all the same.
    Wire(adHandler, [&](auto& handler) {
        if (!cardHandler)
            LogManager::LogWarning("【StoryPlayer】AdHandler初始化时，cardHandler未初始化，可能导致功能异常",
                                   LogTag::StoryPlayer);
        handler.Initialize(storyData, view, self, adService, cardHandler);
    });
    Wire(variableEffectHandler, [&](auto& handler) { handler.Initialize(storyData, view, self); });
    Wire(currencyViewVisibilityHandler, [&](auto& handler) { handler.Initialize(storyData, view); });
    Wire(deathHandler, [&](auto& handler) {
        // The chapter id is not among these arguments and is set separately on the next line. The
        // checkpoint handler below receives it directly in Initialize.
        handler.Initialize(storyData, view, self, adService, enableDeathForcedAd, deathAdType);
        handler.SetCurrentChapterId(currentChapterId);
    });
    Wire(checkpointHandler, [&](auto& handler) { handler.Initialize(storyData, view, self, currentChapterId); });
    Wire(randomTimeHandler, [&](auto& handler) { handler.Initialize(storyData, view, self); });
    // A false result means that the row did not initialise its handler; the log then tells whether
    // the handler, the story or the view was missing.
    if (!Wire(productShowcaseHandler,
              [&](auto& handler) { handler.Initialize(storyData, view, productShowcaseController); }))
        LogProductShowcaseNotInitialized();

    // Without the load manager the preload handler stays as it is, node and all.
    Ensure(preloadHandler);
    // Written out and not made a Wire row, because this handler needs the load manager as well as
    // the story and the view.
    if (preloadHandler && storyData && view) {
        if (LoadManager* loader = LoadManager::Instance()) {
            preloadHandler->Initialize(storyData, view, loader);
            preloadHandler->SetCurrentNodeId(currentNodeId);
        }
    }
}

/// What answers the player and the outside: memory replays, taps, tips, endpoints, pauses, the shop, tasks, jumps and
/// the lock-cracking game.
void StoryPlayer::WireControlHandlers() {
    const Handle<StoryPlayer> self(this);

    Ensure(memoryHandler);
    // Needs the memory manager on top of the story and the view, hence no Wire row. The node id is
    // then set by hand, as a row would have done.
    if (memoryHandler && storyData && view && memoryManager) {
        memoryHandler->Initialize(storyData, view, self, memoryManager, dialogHandler, videoPlayer, {});
        memoryHandler->SetCurrentNodeId(currentNodeId);
    }
    Wire(inputHandler, [&](auto& handler) { handler.Initialize(storyData, view, self, videoPlayer); });
    // Repeats the step from the choice handler's row. If the story or the view was missing there,
    // this call still makes sure that the component exists, so that other handlers can be given
    // it.
    WireTipHandler();

    // The endpoint handler is initialised even before the story is there.
    Ensure(endpointHandler);
    if (endpointHandler) {
        // Both handlers come from WireNodeSideHandlers, so that group has to run first. A missing
        // one is reported but does not stop the initialisation.
        if (!variableEffectHandler || !checkpointHandler)
            LogManager::LogWarning("【StoryPlayer】EndpointHandler初始化时，variableEffectHandler或checkpointHandler未"
                                   "初始化，可能导致功能异常",
                                   LogTag::StoryPlayer);
        endpointHandler->Initialize(storyData, view, self, variableEffectHandler, checkpointHandler);
        endpointHandler->SetCurrentNodeId(currentNodeId);
        LogManager::Log(std::string("【StoryPlayer】已初始化EndpointHandler - storyData: ") +
                            SetOrNull(storyData != nullptr) + ", view: " + SetOrNull(static_cast<bool>(view)),
                        LogTag::StoryPlayer);
    }

    // Takes the random time and showcase handlers wired in the first group. It stands before the
    // shop row, which passes the pause handler on.
    Wire(pauseHandler, [&](auto& handler) {
        if (!randomTimeHandler || !productShowcaseHandler)
            LogManager::LogWarning("【StoryPlayer】PauseHandler初始化时，randomTimeHandler或productShowcaseHandler未初"
                                   "始化，可能导致功能异常",
                                   LogTag::StoryPlayer);
        handler.Initialize(storyData, view, self, subtitleController, randomTimeHandler, productShowcaseHandler);
    });
    // The memory handler gets no pause handler: a replay plays through this story player, and a paused story holds
    // each replayed clip's end until a resume that only the replay's own end would bring.
    if (pauseHandler && shopHandler)
        shopHandler->SetPauseHandler(pauseHandler);

    // A shop handler that this row has just added gets the pause handler through these arguments.
    // One that existed before has already been given it above, even if the row cannot initialise
    // it for want of a story or a view.
    Wire(shopHandler, [&](auto& handler) { handler.Initialize(storyData, view, self, shopController, pauseHandler); });
    Wire(taskHandler, [&](auto& handler) { handler.Initialize(storyData, view, self, taskListView); });
    // The jump manager is looked up just before it is passed, so an instance that appeared since
    // the last wiring is picked up. It may still be null here.
    Wire(jumpHandler, [&](auto& handler) {
        EnsureJumpManager();
        handler.Initialize(storyData, view, self, jumpManager, variableEffectHandler);
    });
    // The lock-cracking screen is looked up again on each run of this row and is not stored in the
    // player.
    Wire(hackHandler, [&](auto& handler) { handler.Initialize(storyData, view, self, ResolveHackUIManager()); });
}

/// The flow from one node to the next: routing, node playback, cards, node processing, video playback, still
/// pictures, clean-up, the story's data and the screen's start.
void StoryPlayer::WireFlowHandlers() {
    const Handle<StoryPlayer> self(this);
    // The choice, hack, music and jump handlers passed here come from the two earlier groups,
    // which is one reason why this group runs last.
    Wire(nodeRoutingHandler, [&](auto& handler) {
        EnsureJumpManager();
        handler.Initialize(storyData, view, self, choiceHandler, cardHandler, hackHandler, bgmHandler, jumpHandler,
                           jumpManager);
    });
    // Has to precede the card row, which passes on nodePlaybackHandler. When the dependencies are
    // complete, it also initialises the video playback, image and clean-up handlers, whose own
    // rows below then do so again.
    EnsureNodePlaybackHandlerInitialized();
    Wire(cardHandler, [&](auto& handler) {
        if (!variableEffectHandler || !nodePlaybackHandler)
            LogManager::LogWarning("【StoryPlayer】CardHandler初始化时，variableEffectHandler或nodePlaybackHandler未初"
                                   "始化，可能导致功能异常",
                                   LogTag::StoryPlayer);
        handler.Initialize(storyData, view, self, adService, variableEffectHandler, nodePlaybackHandler);
    });
    // Follows the routing row because the routing handler is its last argument.
    Wire(nodeProcessingHandler, [&](auto& handler) {
        handler.Initialize(storyData, view, self, variableEffectHandler, dialogHandler, choiceHandler, cardHandler,
                           bgmHandler, deathHandler, checkpointHandler, jumpHandler, randomTimeHandler,
                           imageNodeHandler, productShowcaseHandler, nodeRoutingHandler);
    });
    // The row ignores its parameter, since the helper works on the member itself. The render
    // strategy is created once and kept for later initialisations.
    Wire(videoPlaybackHandler, [&](auto&) {
        if (!renderStrategy)
            renderStrategy = VideoRenderStrategyFactory::CreateRenderStrategy();
        InitializeVideoPlaybackHandler();
    });
    // Placed after the video playback row because it passes that handler on. A missing one is only
    // reported, and the initialisation still goes ahead.
    Wire(imageNodeHandler, [&](auto& handler) {
        if (!randomTimeHandler || !videoPlaybackHandler)
            LogManager::LogWarning(
                "【StoryPlayer】ImageNodeHandler初始化时，randomTimeHandler或videoPlaybackHandler未初"
                "始化，可能导致功能异常",
                LogTag::StoryPlayer);
        handler.Initialize(storyData, view, self, dialogHandler, subtitleController, randomTimeHandler,
                           videoPlaybackHandler);
    });
    // The argument list lives in the helper, which EnsureNodePlaybackHandlerInitialized calls too,
    // so both routes pass the same handlers.
    Wire(resourceCleanupHandler, [&](auto&) { InitializeResourceCleanupHandler(); });
    // LoadStoryData initialises this handler again before each load. An argument changed here has
    // to be changed there as well.
    Wire(storyDataHandler, [&](auto& handler) {
        handler.Initialize(storyData, view, self, dialogHandler, jumpManager, memoryManager, chapterSelectController,
                           checkpointHandler, deathHandler);
    });
    Wire(uiInitializationHandler, [&](auto& handler) { handler.Initialize(storyData, view); });
}

// A method of its own because the choice row, the control group and the late-story route all call
// it, so running it repeatedly in one pass is normal. Without a story or a view the component is
// still ensured but not initialised. The ad service is not tested and may be null.
void StoryPlayer::WireTipHandler() {
    Ensure(tipHandler);
    if (tipHandler && storyData && view) {
        tipHandler->Initialize(storyData, view, adService);
        tipHandler->SetCurrentNodeId(currentNodeId);
    }
}

// Prints all three conditions at once, so a single log line shows which one held the handler back.
void StoryPlayer::LogProductShowcaseNotInitialized() const {
    LogManager::LogWarning(std::string("[StoryPlayer] ProductShowcaseHandler初始化失败 - handler=") +
                               (productShowcaseHandler ? "已设置" : "为null") + ", storyData=" +
                               (storyData ? "已设置" : "为null") + ", view=" + (view ? "已设置" : "为null"),
                           LogTag::ProductShowcase);
}

/// The scene's own lock-cracking screen; else the first active one; else the first loaded one, inactive included.
Handle<HackUIManager> StoryPlayer::ResolveHackUIManager() {
    if (hackUIManagerInScene)
        return hackUIManagerInScene;
    if (HackUIManager* active = FindObjectOfType<HackUIManager>())
        return active;
    return FindObjectOfType<HackUIManager>(true);
}

// Expects videoPlaybackHandler to exist, since it is used without a test. Both callers see to
// that, and both create the render strategy beforehand.
void StoryPlayer::InitializeVideoPlaybackHandler() {
    videoPlaybackHandler->Initialize(storyData, view, Handle<StoryPlayer>(this), subtitleController, renderStrategy,
                                     variableEffectHandler, randomTimeHandler, choiceHandler, cardHandler, hackHandler,
                                     dialogHandler, bgmHandler, inputHandler, preloadHandler, videoSpeedController,
                                     adService);
}

// Like the helper above, this one uses its handler untested, so callers must have it in place.
void StoryPlayer::InitializeResourceCleanupHandler() {
    resourceCleanupHandler->Initialize(storyData, view, Handle<StoryPlayer>(this), subtitleController, dialogHandler,
                                       bgmHandler, checkpointHandler, productShowcaseHandler, inputHandler);
}

// Can be called repeatedly while the parts come in: each call initialises what is complete by
// then. Without a view it does nothing; without a story it prepares the video player and adds the
// playback component but initialises no handler.
void StoryPlayer::EnsureNodePlaybackHandlerInitialized() {
    if (!view) {
        LogManager::LogWarning("【StoryPlayer】EnsureNodePlaybackHandlerInitialized: view为null，无法初始化",
                               LogTag::StoryPlayer);
        return;
    }
    // The view may be there before its video player, so the player is created now. If it is still
    // missing afterwards, that is logged and the method carries on.
    if (!view->GetVideoPlayer()) {
        LogManager::Log("【StoryPlayer】WebGL异步加载：view.VideoPlayer为null，调用InitializeVideoPlayer()",
                        LogTag::StoryPlayer);
        view->InitializeVideoPlayer();
        if (!view->GetVideoPlayer())
            LogManager::LogError("【StoryPlayer】WebGL异步加载：InitializeVideoPlayer()后view.VideoPlayer仍为null",
                                 LogTag::StoryPlayer);
    }

    if (storyData) {
        Ensure(videoPlaybackHandler);
        if (!renderStrategy)
            renderStrategy = VideoRenderStrategyFactory::CreateRenderStrategy();
        // These ten must be present. The card and hack handlers, the speed controller and the ad
        // service are passed too but not tested, so they may be null.
        if (videoPlaybackHandler && subtitleController && renderStrategy && variableEffectHandler &&
            randomTimeHandler && choiceHandler && dialogHandler && bgmHandler && inputHandler && preloadHandler) {
            InitializeVideoPlaybackHandler();
            LogManager::Log("【StoryPlayer】WebGL异步加载：VideoPlaybackHandler已初始化", LogTag::StoryPlayer);
            // Initialised only inside this branch, because it passes on the video playback handler
            // made ready just above.
            Ensure(imageNodeHandler);
            imageNodeHandler->Initialize(storyData, view, Handle<StoryPlayer>(this), dialogHandler, subtitleController,
                                         randomTimeHandler, videoPlaybackHandler);
            LogManager::Log(
                std::string(ImageNodeHandler::ProcessNextPlayingGuardLogPrefix) +
                    " ReinitializeAllHandlersForWebGL：已初始化 ImageNodeHandler（WebGL 异步章节数据就绪后补订阅）",
                LogTag::StoryPlayer);
        } else {
            // The component stays in place without being initialised by this call; a later call
            // can complete it once the missing parts exist.
            LogManager::LogWarning("【StoryPlayer】WebGL异步加载：VideoPlaybackHandler依赖不完整，暂不初始化",
                                   LogTag::StoryPlayer);
        }

        Ensure(resourceCleanupHandler);
        // The showcase and input handlers are passed on as well but are not required, so they may
        // be null.
        if (resourceCleanupHandler && subtitleController && dialogHandler && bgmHandler && checkpointHandler) {
            InitializeResourceCleanupHandler();
            LogManager::Log("【StoryPlayer】WebGL异步加载：ResourceCleanupHandler已初始化", LogTag::StoryPlayer);
        } else {
            LogManager::LogWarning("【StoryPlayer】WebGL异步加载：ResourceCleanupHandler依赖不完整，暂不初始化",
                                   LogTag::StoryPlayer);
        }
    }

    Ensure(nodePlaybackHandler);
    // Does not depend on the two branches above: node playback is initialised even when video
    // playback was put off, and it receives that handler as it stands. The other handlers in the
    // list are not tested either.
    if (nodePlaybackHandler && storyData) {
        nodePlaybackHandler->Initialize(storyData, view, Handle<StoryPlayer>(this), jumpHandler, dialogHandler,
                                        videoPlaybackHandler, bgmHandler, choiceHandler, variableEffectHandler,
                                        checkpointHandler, adService);
        // Initialize is not given the node, so the id is set after it; this way the handler knows
        // the node the player currently holds.
        nodePlaybackHandler->SetCurrentNodeId(currentNodeId);
        // The node-start notices are not copied: the handler raises the player's own, to its listeners of the moment.
    }
}

void StoryPlayer::EnsureNodeProcessingHandlerInitialized() {
    // Both are required, unlike in the method above, which goes on without a story. Nothing is
    // created when one is missing.
    if (!view || !storyData) {
        LogManager::Warning(LogTag::StoryPlayer,
                            "[节点处理] EnsureNodeProcessingHandlerInitialized: view={0}, storyData={1}，无法初始化",
                            FormatBool(static_cast<bool>(view)), FormatBool(static_cast<bool>(storyData)));
        return;
    }
    if (EnsureAdded(nodeProcessingHandler))
        LogManager::Log("[节点处理] WebGL异步加载：创建NodeProcessingHandler", LogTag::StoryPlayer);
    // For these four handlers only components already on the object are looked up and none is
    // added. One that is absent stays null, which puts off the routing step below.
    if (!choiceHandler)
        choiceHandler = Object().GetComponent<::Reelplot::ChoiceHandler>();
    if (!checkpointHandler)
        checkpointHandler = Object().GetComponent<CheckpointHandler>();
    if (!jumpHandler)
        jumpHandler = Object().GetComponent<JumpHandler>();
    if (!cardHandler)
        cardHandler = Object().GetComponent<::Reelplot::CardHandler>();
    // The hack handler, in contrast, is added when absent and initialised at once, because the
    // routing below requires it.
    Ensure(hackHandler);
    hackHandler->Initialize(storyData, view, Handle<StoryPlayer>(this), ResolveHackUIManager());

    if (EnsureAdded(nodeRoutingHandler))
        LogManager::Log("[节点处理] WebGL异步加载：创建NodeRoutingHandler", LogTag::StoryPlayer);
    // All six must be present before routing is initialised. The jump manager is not one of the
    // conditions; it is fetched inside and may be null.
    if (nodeRoutingHandler && choiceHandler && cardHandler && hackHandler && bgmHandler && jumpHandler) {
        EnsureJumpManager();
        nodeRoutingHandler->Initialize(storyData, view, Handle<StoryPlayer>(this), choiceHandler, cardHandler,
                                       hackHandler, bgmHandler, jumpHandler, jumpManager);
        LogManager::Log("[节点处理] WebGL异步加载：NodeRoutingHandler已初始化", LogTag::StoryPlayer);
    } else {
        LogManager::Warning(
            LogTag::StoryPlayer,
            "[节点处理] ⚠️ WebGL异步加载：NodeRoutingHandler初始化失败，nodeRoutingHandler={0}, "
            "choiceHandler={1}, cardHandler={2}, bgmHandler={3}, jumpHandler={4}",
            FormatBool(static_cast<bool>(nodeRoutingHandler)), FormatBool(static_cast<bool>(choiceHandler)),
            FormatBool(static_cast<bool>(cardHandler)), FormatBool(static_cast<bool>(bgmHandler)),
            FormatBool(static_cast<bool>(jumpHandler)));
    }

    // Runs whether or not the routing step succeeded, so the routing handler may be passed here
    // without having been initialised in this call.
    nodeProcessingHandler->Initialize(storyData, view, Handle<StoryPlayer>(this), variableEffectHandler, dialogHandler,
                                      choiceHandler, cardHandler, bgmHandler, deathHandler, checkpointHandler,
                                      jumpHandler, randomTimeHandler, imageNodeHandler, productShowcaseHandler,
                                      nodeRoutingHandler);
    nodeProcessingHandler->SetCurrentNodeId(currentNodeId);
    LogManager::Log("[节点处理] WebGL异步加载：NodeProcessingHandler已重新初始化", LogTag::StoryPlayer);
}

// Works from the leaves upward: each handler is initialised before those that receive it. A null
// story or a missing view leaves everything as it was, including the story held so far.
void StoryPlayer::ReinitializeAllHandlersForWebGL(std::shared_ptr<::Reelplot::StoryData> loadedStoryData) {
    if (!loadedStoryData || !view)
        return;
    // The document that arrived late is the player's from now on; the steps below wire every handler with it.
    storyData = std::move(loadedStoryData);
    const Handle<StoryPlayer> self(this);
    // The dialog, choice and card handlers are only refreshed if they already exist; this method
    // does not add them. The jump, death and checkpoint handlers further down are added when
    // absent.
    if (dialogHandler) {
        Ensure(subtitleController);
        dialogHandler->Initialize(storyData, view, self, subtitleController);
    }
    if (choiceHandler) {
        // The tip handler gets the new story first, because the choice handler receives it on the
        // next line.
        WireTipHandler();
        choiceHandler->Initialize(storyData, view, self, adService, tipHandler);
    }
    // Variable effects come before the card handler, which takes them as an argument in the next
    // block.
    if (cardHandler) {
        Ensure(variableEffectHandler);
        if (variableEffectHandler)
            variableEffectHandler->Initialize(storyData, view, self);
    }
    if (cardHandler) {
        Ensure(currencyViewVisibilityHandler);
        currencyViewVisibilityHandler->Initialize(storyData, view);
        // Called here because the card handler needs nodePlaybackHandler. Video playback may still
        // lack the handlers prepared below; in that case its part is put off to the last call of
        // this method.
        EnsureNodePlaybackHandlerInitialized();
        if (nodePlaybackHandler)
            cardHandler->Initialize(storyData, view, self, adService, variableEffectHandler, nodePlaybackHandler);
    }
    // Prepares what video playback depends on: render strategy, random time, music, preload and
    // input. The playback handler itself is not initialised in this block but by the closing call.
    if (videoPlaybackHandler) {
        if (!renderStrategy)
            renderStrategy = VideoRenderStrategyFactory::CreateRenderStrategy();
        Ensure(randomTimeHandler);
        if (randomTimeHandler)
            randomTimeHandler->Initialize(storyData, view, self);
        Ensure(bgmHandler);
        bgmHandler->Initialize(storyData, view, self);

        Ensure(preloadHandler);
        // Without a load manager the preload handler is added but not initialised, the same rule
        // as in the first wiring.
        if (LoadManager* loader = LoadManager::Instance(); loader && preloadHandler)
            preloadHandler->Initialize(storyData, view, loader);
        if (Ensure(inputHandler))
            inputHandler->Initialize(storyData, view, self, videoPlayer);
    }
    EnsureJumpManager();
    // Added here at the latest, since EnsureNodeProcessingHandlerInitialized only looks for an
    // existing jump handler and puts off routing without one.
    Ensure(jumpHandler);
    jumpHandler->Initialize(storyData, view, self, jumpManager, variableEffectHandler);
    Ensure(deathHandler);
    if (deathHandler) {
        deathHandler->Initialize(storyData, view, self, adService, enableDeathForcedAd, deathAdType);
        // As in the first wiring, the chapter id has to follow separately, because Initialize does
        // not receive it.
        deathHandler->SetCurrentChapterId(currentChapterId);
    }
    // Has to be in place before the two closing calls: node processing and node playback both
    // receive it, and the clean-up handler is not initialised without it.
    Ensure(checkpointHandler);
    checkpointHandler->Initialize(storyData, view, self, currentChapterId);
    // Comes after the jump, death and checkpoint steps because it passes all three on.
    EnsureNodeProcessingHandlerInitialized();
    // With a card handler this is the second call in this method. By now the random time, music,
    // preload and input handlers have been ensured if a video playback handler existed, so a part
    // put off earlier can be completed.
    EnsureNodePlaybackHandlerInitialized();
}

}  // namespace Reelplot
