// The witch's staff: its spells reach a man in 0.15 seconds.
#pragma once

#include "powers/CastingWeapon.h"

namespace pelmora {

class StaffController : public CastingWeapon {
  public:
    static constexpr float kFlightTime = 0.15f;

  protected:
    float FlightTime() const override { return kFlightTime; }
};

}  // namespace pelmora
