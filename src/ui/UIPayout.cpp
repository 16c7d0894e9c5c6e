#include "ui/UIPayout.h"

#include "flow/GameManager.h"
#include "flow/HapticManager.h"
#include "flow/SoundManager.h"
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
namespace {

constexpr float kLaneSpread = 0.04f;  // of the spawn's spread across, kept within the lane's margin

// Half the drawn width of a dollar, in window pixels.
float HalfWidthOf(const GameObject& dollar) {
    const RectTransform* rect = dollar.GetComponent<RectTransform>();
    return rect ? rect->GetScreenRect().width * 0.5f : 0.0f;
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// The point at fraction t of a polyline's length.
Vector3 PointAlong(const std::vector<Vector3>& path, float t) {
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    float left = std::clamp(t, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float piece = glm::length(path[i] - path[i - 1]);
        if (left <= piece && piece > 0.0f) return path[i - 1] + (path[i] - path[i - 1]) * (left / piece);
        left -= piece;
    }
    return path.back();
}

}  // namespace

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
    lane_ = {};
    auto callback = std::make_shared<std::function<void()>>(std::move(dollarsGivenCallback));
    for (int i = 0; i < count; ++i) {
        GameObject* dollar = CreateSingleSpaceDollar(Screen::width(), Screen::height());
        if (!dollar) return;
        if (i == 0) lane_ = LaneBesideTexts(HalfWidthOf(*dollar));
        MoveIntoLane(dollar->transform());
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
    auto path = std::make_shared<std::vector<Vector3>>(FlightPath(dollar.transform()));
    auto travelled = std::make_shared<float>(0.0f);
    Ref<GameObject> mover(&dollar);
    sequence->Append(Tweens::To<float>(
                         &dollar, [travelled] { return *travelled; },
                         [travelled, path, mover](const float& t) {
                             *travelled = t;
                             if (mover) mover->transform().SetLocalPosition(PointAlong(*path, t));
                         },
                         1.0f, 0.5f)
                         ->SetEase(Ease::Linear)
                         ->SetDelay(static_cast<float>(index) * step));
    Ref<GameObject> dollarRef(&dollar);
    sequence->OnComplete([dollarRef, callback] {
        HapticManager::ActivateHaptic(HapticPreset::LightImpact);
        SoundManager::TryPlay("CoinTick");
        if (callback) callback();
        if (dollarRef) dollarRef->engine().Destroy(*dollarRef.Get());
    });
}

UIPayout::Lane UIPayout::LaneBesideTexts(float half) const {
    ScreenRect texts{};
    bool any = false;
    for (const Ref<RectTransform>& text : ui_.payoutClearOf) {
        if (!text || !text->gameObject().activeInHierarchy()) continue;
        const ScreenRect r = text->GetScreenRect();
        texts = any ? Union(texts, r) : r;
        any = true;
    }
    if (!any) return {};
    const float margin = half * 0.25f;
    // On the counter's side (the right) where it fits, else on the left.
    const float right = texts.x + texts.width + half + margin;
    const float x = right + half <= static_cast<float>(Screen::width()) ? right : texts.x - half - margin;
    return {x, texts.y + texts.height + half + margin, true};
}

void UIPayout::MoveIntoLane(Transform& dollar) const {
    if (!lane_.clear) return;
    // The spawn's spread across, kept narrow enough to stay within the lane's margin.
    Vector3 at = dollar.position();
    at.x = lane_.x + (at.x - static_cast<float>(Screen::width()) * 0.5f) * kLaneSpread;
    dollar.SetPosition(at);
}

std::vector<Vector3> UIPayout::FlightPath(const Transform& dollar) const {
    const Vector3 start = dollar.localPosition();
    const Vector3 target = DollarTargetFor(dollar);
    if (!lane_.clear) return {start, target};
    const Transform* parent = dollar.parent();
    const auto local = [parent](const Vector3& world) {
        return parent ? parent->InverseTransformPoint(world) : world;
    };
    const Vector3 world = dollar.position();
    const Vector3 turn(world.x, std::max(world.y, lane_.top), world.z);
    return {start, local(turn), target};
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
    if (ui_.gameWonCanvasRect) {
        dollar->transform().SetParent(&ui_.gameWonCanvasRect->transform(), true);
        // Sized in canvas units like the counter it flies to, so it shrinks with the window.
        dollar->transform().SetLocalScale(Vector3(1.0f));
    }
    if (Image* image = dollar->GetComponent<Image>()) image->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    return dollar;
}

}  // namespace pelmora
