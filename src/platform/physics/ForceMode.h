// How a force or torque given to a rigid body is read, and whether its drawn pose is smoothed.
#pragma once

namespace pelmora {

/// Force: mass-dependent, over the step (newtons). Acceleration: mass-independent, over the step.
/// Impulse: mass-dependent, at once (newton seconds). VelocityChange: mass-independent, at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Interpolate draws the body between its last two steps instead of at the last one.
enum class RigidbodyInterpolation { None, Interpolate };

}  // namespace pelmora
