// The drain pays out only above one whole year and forgets the rest, as the game-end road expects.
#include "age/YearDrain.h"

namespace pelmora {

int YearDrain::Advance(float frameTime, int yearsPerSecond) {
    return Drain(currentYearDecreased_, frameTime, yearsPerSecond);
}

int YearDrain::Drain(float& accumulator, float frameTime, int yearsPerSecond) {
    accumulator += frameTime * static_cast<float>(yearsPerSecond);
    if (!(accumulator > 1.0f)) return 0;
    const int whole = static_cast<int>(accumulator);
    accumulator = 0.0f;
    return whole;
}

}  // namespace pelmora
