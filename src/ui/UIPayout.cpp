#include "ui/UIPayout.h"

#include "flow/GameManager.h"
#include "flow/HapticManager.h"
#include "flow/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/math/Random.h"
#include "platform/math/ScalarMath.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace pelmora {

void UIPayout::GiveMoney(int amount, std::function<void()> dollarsGivenCallback, int defaultAccumulated) {
    const int n = std::max(2, amount);
    const float duration = static_cast<float>(n - 1) * 0.05f + 0.05f + 0.5f;
    GameManager* game = GameManager::Instance;
    const int startCoin =
        ScalarMath::SaturatedInt(std::int64_t{defaultAccumulated} + (game ? game->coins : 0));
    // The caller has already put the claim in place: the count ends on the balance the level banks.
    const int endCoin = game ? game->GetCurrentCoinAmount() : startCoin;
    if (ui_.coinText) {
        Ref<Text> label = ui_.coinText;
        auto shown = std::make_shared<int>(startCoin);
        Tweens::To<int>(
            label.Get(), [shown] { return *shown; },
            [shown, label](const int& value) {
                *shown = value;
                if (label) label->SetText(Utility::FormatBigNumbers(value));
            },
            endCoin, duration)
            ->SetEase(Ease::Linear)
            ->SetDelay(duration);
    }
    CreateUISpaceDollars(n, std::move(dollarsGivenCallback));
}

void UIPayout::CreateUISpaceDollars(int count, std::function<void()> dollarsGivenCallback) {
    if (count <= 0) return;
    ui_.engine().GetModule<UiSystem>().LayoutAll();  // the counter where it is drawn now, at this window size
    auto callback = std::make_shared<std::function<void()>>(std::move(dollarsGivenCallback));
    for (int i = 0; i < count; ++i) {
        GameObject* dollar = CreateSingleSpaceDollar(Screen::width(), Screen::height());
        if (!dollar) return;
        BuildDollarFlight(*dollar, i, count, i == count - 1 ? [callback] {
            if (*callback) (*callback)();
        } : std::function<void()>());
    }
}

void UIPayout::BuildDollarFlight(GameObject& dollar, int index, int count, std::function<void()> callback) {
    const float step = 0.05f;
    Image* image = dollar.GetComponent<Image>();
    Ref<Image> picture(image);
    auto sequence = Tweens::Sequence(&dollar);
    if (image) {
        sequence->Append(Tweens::To<Color>(
                             image, [picture] { return picture ? picture->color : Color::White(); },
                             [picture](const Color& c) {
                                 if (picture) picture->color = c;
                             },
                             Color::White(), step)
                             ->SetDelay(static_cast<float>(index) * step));
    } else {
        sequence->AppendInterval(static_cast<float>(index) * step + step);
    }
    sequence->AppendInterval(static_cast<float>(count - 1) * step - static_cast<float>(index) * step);
    const Vector3 target = DollarTargetFor(dollar.transform());
    sequence->Append(Tweens::DOLocalMove(dollar.transform(), target, 0.5f)
                         ->SetEase(Ease::Linear)
                         ->SetDelay(static_cast<float>(index) * step));
    Ref<GameObject> dollarRef(&dollar);
    sequence->OnComplete([dollarRef, callback] {
        HapticManager::ActivateHaptic(HapticPreset::LightImpact);
        if (callback) callback();
        if (dollarRef) dollarRef->engine().Destroy(*dollarRef.Get());
    });
}

Vector3 UIPayout::DollarTargetFor(const Transform& dollar) const {
    if (!ui_.dollarTarget) return dollar.localPosition();
    // The counter sits under its own pill, the dollar under the won panel: meet in world space.
    const Vector3 world = ui_.dollarTarget->transform().position();
    const Transform* parent = dollar.parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

GameObject* UIPayout::CreateSingleSpaceDollar(int screenWidth, int screenHeight) {
    const int x = Random::Range(screenWidth / 2 - 50, screenWidth / 2 + 50);
    const int y = Random::Range(screenHeight / 2 - 50, screenHeight / 2 + 50);
    const int z = Random::Range(-14, 0);
    GameObject* dollar = ui_.engine().templates().Instantiate(
        ui_.uiSpaceDollarTemplate,
        Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
        Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (!dollar) return nullptr;
    if (ui_.gameWonCanvasRect) dollar->transform().SetParent(&ui_.gameWonCanvasRect->transform(), true);
    if (Image* image = dollar->GetComponent<Image>()) image->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    return dollar;
}

}  // namespace pelmora
