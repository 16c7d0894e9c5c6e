// Which ways through a gate record the girl really has, from the road, gate and probe sizes.
#pragma once

#include "content/GateTemplates.h"
#include "content/RunnerContent.h"
#include "levels/LevelObjectData.h"

namespace pelmora {

/// What a player can do at one gate record: take its left (or only) gate, take the right gate of a
/// pair, or pass it untouched; and what a player who never steers (the girl on the centre line) does.
struct GateChoices {
    enum class Way { Left, Right, Skip };
    bool left = false;
    bool right = false;
    bool skip = false;
    Way unsteered = Way::Skip;
};

/// The girl's centre stays within the runner's limits; she takes a gate when the probe sphere touches
/// its shape, and a pair gives the gate on the side of her centre (the centre line counts as right).
class GateReach {
  public:
    GateReach(const GateLook& gate = {}, const RunnerLook& runner = {});

    /// The choices at a single, swaying or paired gate record (placed on a road at its posX).
    GateChoices Choices(const LevelObjectData& record) const;

  private:
    struct Span {  ///< the sideways offsets a gate's shape covers, widened by the probe's radius
        float low, high;
        bool Touches(float x) const { return x > low && x < high; }
    };
    GateChoices Single(const Span& reach) const;
    GateChoices Swaying(float halfWidth) const;
    GateChoices Pair(const LevelObjectData& record, float halfWidth) const;
    /// Some girl position in [from, to] touches the span.
    bool Reaches(const Span& span, float from, float to) const;

    GateLook gate_;
    float leftLimit_, rightLimit_, probeRadius_;
};

}  // namespace pelmora
