#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/ui/event_handlers.h"

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace Engine

class ChapterSelectController;

/// Turns the chapter selection's tile row into a carousel of pages as wide as the viewport: each time the screen
/// has built its tiles it sizes the pages, shows the page buttons when there is more than one page and jumps to the
/// selected chapter's page (else the focus chapter's, else the last unlocked one's). Letting go of a drag glides to
/// the nearest page; the page buttons step one page, wrapping around; a decoration dims while the row moves.
/// The glide and the fade run in unscaled time.
class AutomaticAdsorptionController : public Component, public Engine::BeginDragHandler, public Engine::EndDragHandler {
public:
    /// Alpha of the decoration while the row moves.
    static constexpr float MovingDecorationAlpha = 0.15f;

    // Scene settings.
    /// Must be set before the first enabling; otherwise looked up among the parents on the first run.
    Handle<ChapterSelectController> chapterSelector;
    Handle<Engine::ScrollRect> scrollRect;
    Handle<Engine::RectTransform> content;
    float moveTime = 0.3f;
    Handle<GameObject> DecorateUI;
    float fadeTime = 0.2f;
    Handle<Engine::Button> LastPageButton;
    Handle<Engine::Button> NextPageButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

    void NextPage();
    void LastPage();
    void JumpToPage(int num);
    void RefreshToLastUnlockedChapter();
    /// Sizes the pages and goes to the selection's page; raised by the screen's `ChapterLoadOver`.
    void SetItems();

    int Index() const { return index; }
    int ItemsCount() const { return itemsCount; }
    float Space() const { return space; }
    float TargetPosX() const { return targetPosX; }
    bool IsGliding() const { return snappingRoutine.IsRunning(); }

private:
    void ResolveParts();
    void ScrollToSelectedOrLastUnlockedChapter();
    void ScrollToLastUnlockedChapter();
    void GoTo(int page);
    void GetNearestPos();
    void StartScroll();
    Routine ArrivetargetPosX();
    void CancelScroll();
    void FadeOutDecorateUI();
    void FadeInDecorateUI();
    void FadeDecorationTo(float alpha);
    Routine FadeToAlpha(float target);
    void CancelFade();
    void Subscribe();
    void Unsubscribe();

    float targetPosX = 0;
    int itemsCount = 0;
    RoutineHandle snappingRoutine;
    bool previousInertia = false;
    int index = 0;
    float space = 0;
    RoutineHandle fadeRoutine;
    Handle<Engine::CanvasGroup> decorateCanvasGroup;
    /// The screen whose notice `SetItems` is subscribed to.
    Handle<ChapterSelectController> subscribedTo;
};

}  // namespace Reelplot
