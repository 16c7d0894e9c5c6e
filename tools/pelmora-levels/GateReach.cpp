// Which ways through a gate record the girl really has.
#include "GateReach.h"

#include "levels/LevelRecordNames.h"
#include "run/MovingGateController.h"

#include <algorithm>

namespace pelmora {

GateReach::GateReach(const GateLook& gate, const RunnerLook& runner)
    : gate_(gate),
      leftLimit_(runner.leftLimit),
      rightLimit_(runner.rightLimit),
      probeRadius_(runner.gateProbeRadius) {}

GateChoices GateReach::Choices(const LevelObjectData& record) const {
    const std::string_view key = LevelObjectData::TemplateKey(record.objectName);
    const float halfWidth = gate_.shapeWidth() * 0.5f * record.scaleX + probeRadius_;
    if (key == LevelRecordNames::kDualMathGate) return Pair(record, halfWidth);
    if (key == LevelRecordNames::kMovingMathGate) return Swaying(halfWidth);
    return Single({record.posX - halfWidth, record.posX + halfWidth});
}

bool GateReach::Reaches(const Span& span, float from, float to) const {
    return from <= to && span.low < to && span.high > from;
}

GateChoices GateReach::Single(const Span& reach) const {
    GateChoices choices;
    choices.left = Reaches(reach, leftLimit_, rightLimit_);
    choices.skip = leftLimit_ < reach.low || rightLimit_ > reach.high;
    choices.unsteered = reach.Touches(0.0f) ? GateChoices::Way::Left : GateChoices::Way::Skip;
    return choices;
}

GateChoices GateReach::Swaying(float halfWidth) const {
    // The sway ignores the placed x; it crosses the centre line, where a girl dodging it must stand
    // farthest from one of the limits, so that moment decides whether it can always be avoided.
    const float amplitude = MovingGateController::kSwayAmplitude;
    GateChoices choices;
    choices.left = Reaches({-amplitude - halfWidth, amplitude + halfWidth}, leftLimit_, rightLimit_);
    choices.skip = std::max(rightLimit_, -leftLimit_) > halfWidth;
    // On the centre line she meets it at any phase only when its whole sway stays within reach.
    choices.unsteered = amplitude < halfWidth ? GateChoices::Way::Left : GateChoices::Way::Skip;
    return choices;
}

GateChoices GateReach::Pair(const LevelObjectData& record, float halfWidth) const {
    const float centre = record.posX;
    const float offset = gate_.pairSpacing * 0.5f * record.scaleX;
    const Span left{centre - offset - halfWidth, centre - offset + halfWidth};
    const Span right{centre + offset - halfWidth, centre + offset + halfWidth};
    GateChoices choices;
    // The pair gives the gate on the side of her centre, whichever shapes the probe touches.
    choices.left = Reaches(left, leftLimit_, std::min(rightLimit_, centre)) ||
                   Reaches(right, leftLimit_, std::min(rightLimit_, centre));
    choices.right = Reaches(left, std::max(leftLimit_, centre), rightLimit_) ||
                    Reaches(right, std::max(leftLimit_, centre), rightLimit_);
    const bool gapBetween = left.high < right.low && left.high < rightLimit_ && right.low > leftLimit_;
    choices.skip = leftLimit_ < left.low || rightLimit_ > right.high || gapBetween;
    if (left.Touches(0.0f) || right.Touches(0.0f))
        choices.unsteered = 0.0f < centre ? GateChoices::Way::Left : GateChoices::Way::Right;
    return choices;
}

}  // namespace pelmora
