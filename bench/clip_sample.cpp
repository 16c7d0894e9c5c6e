// Cost of one sampling of a clip laid out as the shipped characters' clips are.
#include "platform/math/Quat.h"
#include "platform/model/AnimationClip.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace pelmora {
namespace {

// A clip laid out like the shipped walk: the hips' translation and 12 bone rotations on one set of 9
// key times; of the bones, 4 stand still, 2 turn by a hair between keys and 6 swing widely.
AnimationClip WalkLike() {
    std::vector<float> times;
    for (int k = 0; k < 9; ++k) times.push_back(k * 0.125f);
    std::vector<ClipChannel> channels;
    ClipChannel hips{0, ClipChannelPath::Translation, ClipInterpolation::Linear, times, {}};
    for (int k = 0; k < 9; ++k) hips.values.emplace_back(0.0f, 1.0f + 0.02f * (k % 2), 0.1f * k, 0.0f);
    channels.push_back(hips);
    for (int bone = 0; bone < 12; ++bone) {
        ClipChannel turn{bone + 1, ClipChannelPath::Rotation, ClipInterpolation::Linear, times, {}};
        const float swing = bone < 4 ? 0.0f : bone < 6 ? 1.0f : 25.0f;
        for (int k = 0; k < 9; ++k) {
            const Quaternion q = Quat::Euler(swing * static_cast<float>(k % 4), 10.0f * bone, 5.0f);
            turn.values.emplace_back(q.x, q.y, q.z, q.w);
        }
        channels.push_back(turn);
    }
    return AnimationClip("Walk", std::move(channels));
}

// One sampling of that clip with kept cursors, a frame later each time, looping.
void BM_ClipSample(benchmark::State& state) {
    const AnimationClip clip = WalkLike();
    std::vector<NodePose> pose(13);
    std::vector<std::uint32_t> cursors(clip.channels().size(), 0);
    float time = 0.0f;
    for (auto _ : state) {
        clip.Sample(time, pose, cursors);
        benchmark::DoNotOptimize(pose.data());
        time += 1.0f / 60.0f;
        if (time >= clip.duration()) time -= clip.duration();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipSample);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
