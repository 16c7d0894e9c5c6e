// Year changes, the count-up of the year text and its colour and size flash.
#include "age/YearManager.h"

#include "age/YearData.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace pelmora {
namespace {

constexpr float kCountUpSeconds = 0.5f;
constexpr float kFlashSeconds = 0.2f;
// Equal to kFlashSeconds, so scaling back starts just as the first scaling ends; a smaller value
// would let two tweens drive one scale.
constexpr float kScaleBackAt = 0.2f;
// The colour is back at 0.45 + 0.2 = 0.65 s, after the size has settled at 0.4 s.
constexpr float kColourBackAt = 0.45f;

// The tween's target guards the text, so a plain pointer is enough: it keeps both functions small enough
// to be stored without a heap allocation on every flash.
TweenPtr TextColourTween(TextMesh& text, const Color& to) {
    TextMesh* mesh = &text;
    return Tweens::To<Color>(
        mesh, [mesh] { return mesh->color; }, [mesh](const Color& c) { mesh->color = c; }, to, kFlashSeconds);
}

}  // namespace

// Created here rather than in Start, because Year and the setters use the record without a null
// check.
YearManager::YearManager() : yearData(std::make_shared<YearData>()) {}

void YearManager::Start() {
    positiveScale = Vector3(1.2f);
    negativeScale = Vector3(0.8f);
    normalScale = Vector3(1.0f);
    neutralColor = Color::Black();
}

int YearManager::Year() const {
    return yearData->Year();
}

void YearManager::ChangeYear(Operation operation, int amount) {
    // Taken before Apply, since the count-up starts from it: at year 10, adding 5 runs the text
    // from 10 to 15 while the model already holds 15.
    lastYear = yearData->Year();
    yearData->Apply(operation, amount);
    FlashTextColor(IsPositiveOperation(operation));
    StartCountUp(yearData->Year());
}

void YearManager::SetYear(int newYear) {
    // Must precede the change, as it compares against the old year; an equal year flashes as
    // negative.
    FlashTextColor(newYear > yearData->Year());
    lastYear = yearData->Year();
    yearData->SetYear(newYear);
    ShowYear(yearData->Year());
}

void YearManager::SetStartYear(int newYear) {
    yearData->SetYear(newYear);
    ShowYear(yearData->Year());
}

void YearManager::DecrementYear(int decremental) {
    FlashTextColor(false);
    yearData->Increment(-decremental);
    ShowYear(yearData->Year());
}

void YearManager::FlashTextColor(bool positive) {
    TextMesh* text = yearText.Get();
    if (!text) return;
    Transform& shape = text->transform();
    colorSequence = Tweens::Sequence(&text->gameObject());
    colorSequence->Insert(0.0f, TextColourTween(*text, positive ? positiveColor : negativeColor));
    colorSequence->Insert(0.0f,
                          Tweens::DOScale(shape, positive ? positiveScale : negativeScale, kFlashSeconds));
    colorSequence->Insert(kScaleBackAt, Tweens::DOScale(shape, normalScale, kFlashSeconds));
    colorSequence->Insert(kColourBackAt, TextColourTween(*text, neutralColor));
}

void YearManager::ShowYear(int year) {
    if (TextMesh* text = yearText.Get()) text->text = std::to_string(year);
}

void YearManager::StartCountUp(int to) {
    // lastYear is both the start and the running value of the tween, so it ends at the new year;
    // the model itself isn't touched.
    Tweens::To<int>(
        this, [this] { return lastYear; },
        [this](const int& value) {
            lastYear = value;
            ShowYear(value);
        },
        to, kCountUpSeconds);
}

}  // namespace pelmora
