#include "flow/Utility.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace pelmora {
namespace {

// |num| / 10^(3 * groups) shown with up to `decimals` decimals, rounded half away from zero on the
// exact decimal value (integer arithmetic, so no binary rounding creeps in).
std::string Scaled(std::int64_t num, int groups, int decimals, char suffix) {
    std::int64_t divisor = 1;
    // One division both scales and keeps the wanted decimals: K with one decimal divides by 10^2,
    // so 1550 gives 15 with remainder 50.
    for (int i = 0; i < 3 * groups - decimals; ++i) divisor *= 10;
    const std::int64_t magnitude = num < 0 ? -num : num;
    std::int64_t shown = magnitude / divisor;
    // Twice the remainder against the divisor is the half test: 2 * 50 >= 100 lifts 15 to 16,
    // shown as 1.6K.
    if (2 * (magnitude % divisor) >= divisor) ++shown;
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    std::string text = (num < 0 ? "-" : "") + std::to_string(shown / unit);
    std::string fraction = std::to_string(shown % unit);
    // Restores the leading zeros that to_string drops: 1050000 gives 105, split into 1 and 5, and
    // the padding makes it 1.05M, not 1.5M.
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text + suffix;
}

int dollarsInFlight = 0;

// Held by a dollar's flight: the count drops when the flight ends, however it ends.
struct DollarInFlight {
    DollarInFlight() { ++dollarsInFlight; }
    ~DollarInFlight() { --dollarsInFlight; }
    DollarInFlight(const DollarInFlight&) = delete;
    DollarInFlight& operator=(const DollarInFlight&) = delete;
};

// The world point 20 units in front of the main camera at the element's screen position.
Vector3 FlightTarget(const Ref<GameObject>& element, const Vector3& fallback) {
    Camera* camera = Camera::main();
    if (!element || !camera) return fallback;
    return camera->ScreenToWorldPoint(element->transform().position() + Vector3(0.0f, 0.0f, 20.0f));
}

void FlyOne(Transform& node, const Ref<GameObject>& element, float delay, bool last,
            const std::shared_ptr<std::function<void()>>& onComplete, int coinAmount) {
    Tweens::DOScale(node, Vector3(0.0f), delay + 0.5f)->SetDelay(delay + 0.5f)->SetEase(Ease::Linear);
    const Vector3 start = node.position();
    const Vector3 spin = glm::normalize(Utility::RandomVector(-1, 1, -1, 1, -1, 1)) * 360.0f;
    auto progress = std::make_shared<float>(0.0f);
    Ref<GameObject> nodeRef(&node.gameObject());
    // The getter owns the progress for the tween's whole life; the setter and the update, run only by that
    // tween, use a plain pointer, which std::function stores without a heap allocation.
    float* value = progress.get();
    auto run = Tweens::To<float>(
        &node.gameObject(), [progress] { return *progress; }, [value](const float& v) { *value = v; }, 1.0f,
        delay + 1.0f);
    auto inFlight = std::make_shared<DollarInFlight>();
    run->OnUpdate([nodeRef, element, start, spin, value, inFlight] {
        if (!nodeRef) return;
        Transform& t = nodeRef->transform();
        t.SetPosition(Vec3::Slerp(start, FlightTarget(element, start), *value));
        t.Rotate(spin * Time::deltaTime());
    });
    if (!last) return;
    run->OnComplete([onComplete, coinAmount] {
        if (*onComplete) (*onComplete)();
        if (GameManager::Instance) GameManager::Instance->IncreaseAccumulatedCoinInGame(coinAmount);
    });
}

}  // namespace

std::string Utility::FormatBigNumbers(int num) {
    // Widened first, because negating the lowest int would overflow in 32 bits.
    const std::int64_t n = num;
    const std::int64_t magnitude = n < 0 ? -n : n;
    if (magnitude <= 999) return std::to_string(num);
    if (magnitude <= 999'999) return Scaled(n, 1, 1, 'K');
    if (magnitude <= 999'999'999) return Scaled(n, 2, 2, 'M');
    return Scaled(n, 3, 3, 'B');
}

void Utility::MoveDollarsTowardsUI(const std::vector<Transform*>& tr, std::string_view tag, float delay,
                                   std::function<void()> onComplete, int coinAmount) {
    const Ref<GameObject> element(GameObject::FindWithTag(tag));
    auto callback = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (size_t i = 0; i < tr.size(); ++i) {
        // All flights last delay + 1 s, so the one at the final index can stand for the batch.
        if (tr[i]) FlyOne(*tr[i], element, delay, i + 1 == tr.size(), callback, coinAmount);
    }
}

int Utility::DollarsInFlight() {
    return dollarsInFlight;
}

bool Utility::IsPointerOverUIObject() {
    return EventSystem::IsPointerOverUIObject();
}

// Both parameters are taken by value: the coroutine outlives the call that created it.
Coroutine Utility::Delay(float time, std::function<void()> callback) {
    float timer = 0.0f;
    while (timer < time) {
        timer += Time::deltaTime();
        co_await NextFrame{};
    }
    if (callback) callback();
}

std::string Utility::SpacedUpperCase(std::string_view name) {
    std::string spaced;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && c >= 'A' && c <= 'Z') spaced += ' ';
        spaced += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);  // culture-invariant
    }
    return spaced + ' ';
}

int Utility::RoundOff(int i) {
    // An integer never lies halfway between two multiples of 5, so no tie arises: 7 gives 1.4 and
    // then 5, 8 gives 1.6 and then 10.
    return static_cast<int>(std::lround(i / 5.0)) * 5;
}

Vector3 Utility::RandomVector(float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    const float x = Random::Range(minX, maxX);
    const float y = Random::Range(minY, maxY);
    const float z = Random::Range(minZ, maxZ);
    return {x, y, z};
}

}  // namespace pelmora
