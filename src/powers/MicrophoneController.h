// The singer's microphone: her songs float to a man in 0.6 seconds.
#pragma once

#include "powers/CastingWeapon.h"

namespace pelmora {

class MicrophoneController : public CastingWeapon {
  public:
    static constexpr float kFlightTime = 0.6f;

  protected:
    float FlightTime() const override { return kFlightTime; }
};

}  // namespace pelmora
