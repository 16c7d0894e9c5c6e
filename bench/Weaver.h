// The girl of the frame benchmarks: she runs forward at 9 units a second and weaves across the road, so
// whatever follows her (cameras, columns of men) keeps working every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace pelmora::bench {

struct Weaver : Component {
    float time = 0.0f;
    void Update() override {
        time += 1.0f / 60.0f;
        transform().SetPosition(Vector3(2.0f * std::sin(time * 2.0f), 0.0f, 9.0f * time));
    }
};

}  // namespace pelmora::bench
