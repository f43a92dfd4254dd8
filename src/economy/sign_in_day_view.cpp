#include "economy/sign_in_day_view.h"

#include "economy/sign_in_day_controller.h"
#include "economy/sign_in_day_model.h"
#include "economy/sign_in_look.h"
#include "economy/sign_in_system_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/num_to_chinese.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Reelplot {
namespace {

/// The day's own colour when it reads, else the calendar's default of that kind.
Color DayColor(const std::string& own, Color SignInSystemManager::*fallback) {
    if (const std::optional<Color> read = ReadSignInColor(own))
        return *read;
    if (SignInSystemManager* manager = SignInSystemManager::Instance())
        return manager->*fallback;
    return Color::White();
}

/// Day numbers beyond what the numerals cover are written in digits.
std::string DayNumeral(int day) {
    try {
        return NumToChinese::ToChinese(day);
    } catch (const std::out_of_range&) {
        return std::to_string(day);
    }
}

void ShowSprite(Image& image, const SpriteRef& sprite) {
    if (sprite)
        image.SetSprite(*sprite);
}

}  // namespace

void SignInDayView::Awake() {
    if (!model)
        model = Object().GetComponent<SignInDayModel>();
    if (!controller)
        controller = Object().GetComponent<SignInDayController>();
    if (!bg || !titleDay || !propIcon || !propFrame || !propNameAndCount || !hotZoneButton || !hotZoneImage ||
        !receivedState) {
        LogManager::LogError("有组件没有序列化");
        SetEnabled(false);
    }
}

void SignInDayView::OnEnable() {
    SignInDayModel* data = model.Get();
    if (listening || !data)
        return;
    data->WhichDayChanged.Add(this, &SignInDayView::UpdateTitle);
    data->TitleDayColorChanged.Add(this, &SignInDayView::UpdateTitle);
    data->PropNameChanged.Add(this, &SignInDayView::UpdateNameAndCount);
    data->PropCountChanged.Add(this, &SignInDayView::UpdateNameAndCount);
    data->PropNameColorChanged.Add(this, &SignInDayView::UpdateNameAndCount);
    data->PropIconPathChanged.Add(this, &SignInDayView::UpdateIcon);
    data->PropFrameColorChanged.Add(this, &SignInDayView::UpdateIcon);
    data->ReceivedStateChanged.Add(this, &SignInDayView::UpdateState);
    data->BgPathChanged.Add(this, &SignInDayView::UpdateBackground);
    if (Button* tap = hotZoneButton.Get())
        tap->onClick.Add(this, &SignInDayView::OnTap);
    listening = true;
}

void SignInDayView::OnDisable() {
    if (!listening)
        return;
    listening = false;
    if (SignInDayModel* data = model.Get()) {
        for (Event<>* event : {&data->WhichDayChanged, &data->TitleDayColorChanged, &data->PropNameChanged,
                               &data->PropCountChanged, &data->PropNameColorChanged, &data->PropIconPathChanged,
                               &data->PropFrameColorChanged, &data->ReceivedStateChanged, &data->BgPathChanged})
            event->RemoveAllOf(this);
    }
    if (Button* tap = hotZoneButton.Get())
        tap->onClick.RemoveAllOf(this);
}

void SignInDayView::OnTap() {
    if (SignInDayController* claim = controller.Get())
        claim->ViewButtonOnClick();
}

void SignInDayView::ForceUpdateView() {
    UpdateTitle();
    UpdateNameAndCount();
    UpdateIcon();
    UpdateState();
    UpdateBackground();
}

void SignInDayView::UpdateTitle() {
    const SignInDayModel* data = model.Get();
    Text* title = titleDay.Get();
    if (!data || !title)
        return;
    title->SetColor(DayColor(data->TitleDayColor(), &SignInSystemManager::titleDayDefault));
    title->SetText("第" + DayNumeral(data->WhichDay()) + "天");
}

void SignInDayView::UpdateNameAndCount() {
    const SignInDayModel* data = model.Get();
    Text* label = propNameAndCount.Get();
    if (!data || !label)
        return;
    label->SetColor(DayColor(data->PropNameColor(), &SignInSystemManager::propNameDefault));
    label->SetText(fmt::format("{0}*{1}", data->PropName(), data->PropCount()));
}

void SignInDayView::UpdateIcon() {
    const SignInDayModel* data = model.Get();
    if (!data)
        return;
    if (Image* frame = propFrame.Get())
        frame->SetColor(DayColor(data->PropFrameColor(), &SignInSystemManager::propFrameDefault));
    Image* icon = propIcon.Get();
    if (!icon)
        return;
    SpriteRef sprite = LoadSignInSprite(data->PropIconPath());
    if (!sprite)
        if (SignInSystemManager* manager = SignInSystemManager::Instance())
            sprite = manager->propIconDefault;
    ShowSprite(*icon, sprite);
}

void SignInDayView::UpdateBackground() {
    const SignInDayModel* data = model.Get();
    Image* background = bg.Get();
    if (!data || !background)
        return;
    SpriteRef sprite = LoadSignInSprite(data->BgPath());
    if (!sprite)
        if (SignInSystemManager* manager = SignInSystemManager::Instance())
            sprite = manager->bgDayDefault;
    ShowSprite(*background, sprite);
}

void SignInDayView::UpdateState() {
    const SignInDayModel* data = model.Get();
    if (!data)
        return;
    SignInSystemManager* manager = SignInSystemManager::Instance();
    const ReceivedState state = data->GetReceivedState();
    float shade = 0;
    std::string text;
    Color color = Color::White();
    switch (state) {
    case ReceivedState::HAVED:
        shade = 0.5f;
        if (manager) {
            text = manager->params.TEXT_HAVED;
            color = manager->colorHaved;
        }
        break;
    case ReceivedState::NOHAVED:
        shade = 0.05f;
        if (manager) {
            text = manager->params.TEXT_NOHAVED;
            color = manager->colorNoHave;
        }
        break;
    case ReceivedState::WAITINGHAVE:
        if (manager) {
            text = manager->params.TEXT_WAITING;
            color = manager->colorWaitingHave;
        }
        break;
    }
    if (Button* tap = hotZoneButton.Get())
        tap->SetInteractable(state == ReceivedState::WAITINGHAVE);
    if (Image* shadeImage = hotZoneImage.Get())
        shadeImage->SetColor(Color::Black().WithAlpha(shade));
    if (Text* label = receivedState.Get()) {
        label->SetText(text);
        label->SetColor(color);
    }
}

}  // namespace Reelplot
