// Small models built in code for the animation tests: known node values at known clip times.
#pragma once

#include "platform/model/Model.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelmora::test {

/// A clip of one key: node `node` at (x, y, 0), turned `yawDegrees` about y. It has no duration, so a
/// state playing it keeps its own length.
inline AnimationClip HoldClip(std::string name, int node, float x, float y, float yawDegrees) {
    const float half = yawDegrees * 3.14159265f / 360.0f;
    ClipChannel position{
        node, ClipChannelPath::Translation, ClipInterpolation::Linear, {0.0f}, {{x, y, 0, 0}}};
    ClipChannel rotation{node,
                         ClipChannelPath::Rotation,
                         ClipInterpolation::Linear,
                         {0.0f},
                         {{0, std::sin(half), 0, std::cos(half)}}};
    return AnimationClip(std::move(name), {position, rotation});
}

/// A clip that moves node `node` from (0, y, 0) to (1, y, 0) over `seconds`.
inline AnimationClip SweepClip(std::string name, int node, float y, float seconds) {
    ClipChannel position{node,
                         ClipChannelPath::Translation,
                         ClipInterpolation::Linear,
                         {0.0f, seconds},
                         {{0, y, 0, 0}, {1, y, 0, 0}}};
    return AnimationClip(std::move(name), {position});
}

/// "Hips" at (0, 1, 0) with its child "Arm" at (0, 0.5, 0). Clips: "Low" (Hips x 0, no turn), "High"
/// (Hips x 2, turned 90 degrees), "Sweep" (Arm x 0 to 1 over 1 s).
inline std::shared_ptr<const Model> PoseModel() {
    std::vector<ModelNode> nodes(2);
    nodes[0].name = "Hips";
    nodes[0].children = {1};
    nodes[0].pose.position = {0, 1, 0};
    nodes[1].name = "Arm";
    nodes[1].parent = 0;
    nodes[1].pose.position = {0, 0.5f, 0};
    std::vector<AnimationClip> clips = {HoldClip("Low", 0, 0.0f, 1.0f, 0.0f),
                                        HoldClip("High", 0, 2.0f, 1.0f, 90.0f),
                                        SweepClip("Sweep", 1, 0.5f, 1.0f)};
    return std::make_shared<const Model>("Pose", std::move(nodes), std::vector<ModelMesh>{},
                                         std::vector<ModelSkin>{}, std::move(clips));
}

/// One node "Hips" with a sweep clip per (name, seconds) pair: a stand-in for a cast file.
inline std::shared_ptr<const Model> SweepModel(std::string name,
                                               const std::vector<std::pair<std::string, float>>& clips) {
    std::vector<ModelNode> nodes(1);
    nodes[0].name = "Hips";
    std::vector<AnimationClip> made;
    for (const auto& [clip, seconds] : clips) made.push_back(SweepClip(clip, 0, 0.0f, seconds));
    return std::make_shared<const Model>(std::move(name), std::move(nodes), std::vector<ModelMesh>{},
                                         std::vector<ModelSkin>{}, std::move(made));
}

}  // namespace pelmora::test
