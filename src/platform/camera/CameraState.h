// The result of a virtual camera's pipeline, and the stages of that pipeline.
#pragma once

#include "platform/math/MathTypes.h"

namespace pelmora {

/// Where a camera is, where it faces, and its vertical field of view in degrees.
struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
};

/// Body places the camera, Aim turns it, Noise shakes it, Finalize is the last word before blending.
enum class CameraStage { Body, Aim, Noise, Finalize };

}  // namespace pelmora
