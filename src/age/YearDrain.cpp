// The drain pays out only above one whole year and forgets the rest, as the game-end road expects.
#include "age/YearDrain.h"

namespace pelmora {

int YearDrain::Advance(float frameTime, int yearsPerSecond) {
    currentYearDecreased_ += frameTime * static_cast<float>(yearsPerSecond);
    if (!(currentYearDecreased_ > 1.0f)) return 0;
    const int whole = static_cast<int>(currentYearDecreased_);
    currentYearDecreased_ = 0.0f;
    return whole;
}

}  // namespace pelmora
