/*
 * Builds the girl's animation clips as short lists of timed poses. A pose begins either as a
 * frozen moment of the run or as a quiet stand, and a small function then bends the trunk and aims
 * limbs on that fresh copy, so no key inherits anything from the key before it. Fighting moves
 * hand three such functions to one helper that gives them a common timing, while the other clips
 * set their own key times. GirlClips::All runs the builders and returns the clips in a fixed
 * order, with no state kept between them.
 */
#include "GirlClips.h"

#include "Moves.h"

#include <functional>

namespace pelmora::models {
namespace {

using Shape = std::function<void(Pose&)>;

/// The run stance with the upper body reshaped: attacks keep the legs running.
Pose Stance(const Shape& shape = nullptr) {
    // Taken from the same Moves::kRun settings as the Run clip in All, so a change to the run also
    // changes the legs under the attacks.
    Pose pose = Moves::Stride(Moves::kRun, 0.25f);
    // The nullptr default becomes an empty std::function, and calling an empty one throws, so the
    // plain stance has to skip the call.
    if (shape) shape(pose);
    return pose;
}

// Same pattern as Stance on the standing pose: limbs that the shape leaves alone stay where
// Moves::Stand puts them.
Pose Standing(const Shape& shape = nullptr) {
    Pose pose = Moves::Stand();
    if (shape) shape(pose);
    return pose;
}

/// From the run stance through the wind-up to the blow at exactly half the clip, a follow-through and
/// back to the stance.
Clip Attack(const char* name, const Shape& windUp, const Shape& blow, const Shape& follow) {
    // At 0.8 s the keys fall at 0, 0.2, 0.4, 0.6 and 0.8 s. They are fractions of the length, so
    // the blow stays at half if kAttackSeconds changes. Each shape gets a new stance: a limb aimed
    // in one key but not in the next is back in its running place by that next key. The first and
    // last keys are the same pose, so the clip can start from and return to the stance without a
    // jump.
    const float t = GirlClips::kAttackSeconds;
    return {name,
            {{0, Stance()},
             {0.25f * t, Stance(windUp)},
             {0.5f * t, Stance(blow)},
             {0.75f * t, Stance(follow)},
             {t, Stance()}}};
}

// The cut is the change between wind-up and blow, 0.2 s apart: the chest goes from -8 to 15
// degrees of pitch and from -20 to 15 of yaw while the right arm comes from overhead to the front.
// The left arm is never aimed, so it keeps its place from the stance.
Clip Sword() {
    return Attack(
        "Sword",
        [](Pose& p) {
            p.Turn(Chest, -8, -20, 0);
            p.Aim(RightUpperArm, Dir(-0.3f, 0.9f, -0.2f), Dir(-0.1f, 0.9f, -0.4f));  // raised over the head
        },
        [](Pose& p) {
            p.Turn(Chest, 15, 15, 0);
            p.Aim(RightUpperArm, Dir(-0.1f, 0.1f, 1), Dir(0, -0.3f, 1));  // cut down in front
        },
        [](Pose& p) {
            p.Turn(Chest, 18, 20, 0);
            p.Aim(RightUpperArm, Dir(0.1f, -0.8f, 0.6f), Dir(0.2f, -0.9f, 0.3f));
        });
}

Clip GreatSword() {
    return Attack(
        "GreatSword",
        [](Pose& p) {
            p.Turn(Chest, -12, 0, 0);
            p.AimBoth(LeftUpperArm, Dir(0.2f, 0.9f, -0.15f), Dir(-0.25f, 0.8f, -0.3f));  // both hands high
        },
        [](Pose& p) {
            // The body sinks 8 cm at the blow only. The follow-through has no Move, so the hips
            // are back at stance height by 0.6 s.
            p.Move({0, -0.08f, 0});
            p.Turn(Chest, 25, 0, 0);
            p.AimBoth(LeftUpperArm, Dir(0.15f, -0.2f, 1), Dir(-0.2f, -0.5f, 1));  // hands meet low in front
        },
        [](Pose& p) {
            p.Turn(Chest, 30, 0, 0);
            p.AimBoth(LeftUpperArm, Dir(0.1f, -0.7f, 0.6f), Dir(-0.2f, -0.9f, 0.4f));
        });
}

Clip Spear() {
    return Attack(
        "Spear",
        [](Pose& p) {
            p.Turn(Chest, 0, -20, 0);
            p.Aim(RightUpperArm, Dir(-0.5f, -0.2f, -0.8f), Dir(0, 0.2f, 1));  // drawn back by the shoulder
            p.Aim(LeftUpperArm, Dir(0.3f, -0.3f, 1), Dir(0, -0.2f, 1));
        },
        [](Pose& p) {
            p.Turn(Chest, 10, 25, 0);
            p.Aim(RightUpperArm, Dir(-0.1f, 0.05f, 1), Dir(-0.05f, 0.05f, 1));  // thrust out straight
            p.Aim(LeftUpperArm, Dir(0.4f, -0.6f, -0.3f), Dir(0.3f, -0.8f, 0.2f));
        },
        [](Pose& p) {
            // The left arm, swept back at the blow, is not aimed here and so returns to its stance
            // position at this key.
            p.Turn(Chest, 5, 10, 0);
            p.Aim(RightUpperArm, Dir(-0.2f, -0.3f, 1), Dir(-0.1f, -0.2f, 1));
        });
}

Clip Arrow() {
    // Repeated in all three shapes because each starts from a new stance; leave it out of one and
    // the bow arm drops to its running place at that key.
    auto bowArm = [](Pose& p) { p.Aim(LeftUpperArm, Dir(0.15f, 0.1f, 1), Dir(0.05f, 0.1f, 1)); };
    return Attack(
        "Arrow",
        [bowArm](Pose& p) {
            p.Turn(Chest, 0, 25, 0);
            bowArm(p);
            p.Aim(RightUpperArm, Dir(-0.8f, 0.15f, -0.3f),
                  Dir(1, 0.1f, 0.05f));  // the string drawn to the cheek
        },
        [bowArm](Pose& p) {
            // The chest keeps the 25 degrees of the draw, so between draw and release only the
            // right arm moves and the aim holds steady.
            p.Turn(Chest, 0, 25, 0);
            bowArm(p);
            p.Aim(RightUpperArm, Dir(-0.9f, 0.2f, -0.5f),
                  Dir(-0.6f, 0.25f, -0.8f));  // released: the hand flies back
        },
        [bowArm](Pose& p) {
            p.Turn(Chest, 0, 15, 0);
            bowArm(p);
            p.Aim(RightUpperArm, Dir(-0.7f, -0.3f, -0.4f), Dir(-0.4f, -0.6f, -0.3f));
        });
}

Clip Pistols(const char* name, bool both) {
    // Makes a shape for a given recoil. The inner lambda outlives this call, so it must copy
    // `recoil`; a reference would dangle by the time Attack runs it.
    auto aim = [both](float recoil) {
        return [both, recoil](Pose& p) {
            p.Aim(RightUpperArm, Dir(-0.08f, 0.05f, 1), Dir(-0.05f, 0.05f + recoil, 1));
            if (both) p.Aim(LeftUpperArm, Dir(0.08f, 0.05f, 1), Dir(0.05f, 0.05f + recoil, 1));
        };
    };
    // The recoil is added to the height of the second direction, which goes 0.05, 0.45, 0.15:
    // level while aiming, highest at the blow and nearly settled after it. With `both` false the
    // left arm stays as the stance has it.
    return Attack(name, aim(0), aim(0.4f), aim(0.1f));
}

Clip HeavyGun() {
    // Recoil is a share of the full kick: 1 pushes the body back 3 cm and pitches the chest back
    // 12 degrees, 0.3 gives 0.9 cm and 3.6 degrees. The 4 cm crouch, the chest's yaw and the arm
    // directions do not depend on it, so the gun is held the same way in all three shapes.
    auto hold = [](float recoil) {
        return [recoil](Pose& p) {
            p.Move({0, -0.04f, -0.03f * recoil});
            p.Turn(Chest, -12 * recoil, 10, 0);
            p.Aim(RightUpperArm, Dir(-0.2f, -0.7f, 0.35f), Dir(0.45f, -0.05f, 1));  // braced at the hip
            p.Aim(LeftUpperArm, Dir(0.25f, -0.4f, 0.7f), Dir(-0.35f, 0.05f, 1));
        };
    };
    return Attack("HeavyGun", hold(0), hold(1), hold(0.3f));
}

Clip TwoHandedLong() {
    // `across` is added to the sideways part of all four arm directions, so both arms travel
    // together and keep their grip on the weapon. For the right upper arm it gives -0.9 at the
    // wind-up, 0.3 at the blow and 0.6 in the follow-through.
    auto swing = [](float yaw, float across) {
        return [yaw, across](Pose& p) {
            p.Turn(Chest, 8, yaw, 0);
            p.Aim(RightUpperArm, Dir(-0.6f + across, -0.2f, 0.8f), Dir(-0.5f + across, 0, 0.8f));
            p.Aim(LeftUpperArm, Dir(-0.1f + across, -0.2f, 1), Dir(-0.6f + across, 0, 0.7f));
        };
    };
    // The chest turns 70 degrees in the 0.2 s before the blow but only 5 more after it, so the
    // swing is fastest where it hits.
    return Attack("TwoHandedLong", swing(-35, -0.3f), swing(35, 0.9f), swing(40, 1.2f));
}

Clip Slap() {
    return Attack(
        "Slap",
        [](Pose& p) {
            p.Turn(Chest, 0, -20, 0);
            p.Aim(RightUpperArm, Dir(-0.9f, 0.4f, -0.2f),
                  Dir(-0.5f, 0.6f, 0.3f));  // the open hand raised wide
        },
        [](Pose& p) {
            p.Turn(Chest, 5, 25, 0);
            p.Aim(RightUpperArm, Dir(0.05f, 0.15f, 1), Dir(0.6f, 0.1f, 0.8f));  // swept across the front
        },
        [](Pose& p) {
            p.Turn(Chest, 5, 30, 0);
            p.Aim(RightUpperArm, Dir(0.4f, -0.3f, 0.8f), Dir(0.8f, -0.3f, 0.3f));
        });
}

// Shared by the three Sing shapes and the first half of the blown kiss, so a change here moves
// both clips. It touches only the right arm, which leaves the neck, chest and left arm to the
// caller.
void MicrophoneAtMouth(Pose& p) {
    p.Aim(RightUpperArm, Dir(-0.1f, -0.35f, 0.8f), Dir(0.65f, 0.7f, -0.35f));
}

Clip Sing() {
    return Attack(
        "Sing",
        [](Pose& p) {
            MicrophoneAtMouth(p);
            p.Aim(LeftUpperArm, Dir(0.5f, -0.8f, 0.3f), Dir(0.3f, -0.4f, 0.9f));
        },
        [](Pose& p) {
            p.Turn(Neck, -15, 0, 0);  // the head back for the high note
            MicrophoneAtMouth(p);
            p.Aim(LeftUpperArm, Dir(0.8f, 0.5f, 0.4f), Dir(0.7f, 0.7f, 0.3f));  // the free arm flung open
        },
        [](Pose& p) {
            p.Turn(Neck, -8, 0, 0);
            MicrophoneAtMouth(p);
            p.Aim(LeftUpperArm, Dir(0.8f, 0.2f, 0.5f), Dir(0.8f, 0.3f, 0.5f));
        });
}

Clip Punch() {
    // The left arm is held the same in all three shapes, so it stays still while the right fist
    // travels.
    auto guard = [](Pose& p) { p.Aim(LeftUpperArm, Dir(0.3f, -0.6f, 0.5f), Dir(-0.3f, 0.6f, 0.7f)); };
    return Attack(
        "Punch",
        [guard](Pose& p) {
            p.Turn(Chest, 0, -20, 0);
            p.Aim(RightUpperArm, Dir(-0.3f, -0.5f, -0.8f), Dir(0.1f, 0.1f, 1));  // the fist pulled back
            guard(p);
        },
        [guard](Pose& p) {
            p.Turn(Chest, 8, 25, 0);
            p.Aim(RightUpperArm, Dir(-0.05f, 0.1f, 1), Dir(0, 0.1f, 1));  // thrust straight out
            guard(p);
        },
        [guard](Pose& p) {
            p.Turn(Chest, 5, 15, 0);
            p.Aim(RightUpperArm, Dir(-0.2f, -0.3f, 0.8f), Dir(0, 0.3f, 1));
            guard(p);
        });
}

// The last key repeats the first, so the 2 s clip can loop without a jump.
Clip Idle() {
    return {"Idle", {{0, Moves::Stand(0)}, {1, Moves::Stand(1)}, {2, Moves::Stand(0)}}};
}

Clip Dance0() {
    // Arms high, swaying from side to side with the hips, knees bobbing.
    auto sway = [](float side, float bob) {
        return Standing([side, bob](Pose& p) {
            p.Move({0.04f * side, -bob, 0});
            p.Turn(Spine, 0, 0, 8 * side);
            p.Aim(LeftUpperArm, Dir(0.4f + 0.3f * side, 1, 0.1f), Dir(0.3f * side, 1, 0.1f));
            p.Aim(RightUpperArm, Dir(-0.4f + 0.3f * side, 1, 0.1f), Dir(0.3f * side, 1, 0.1f));
        });
    };
    return {"Dance0",
            {{0, sway(-1, 0)},
             {0.5f, sway(0, 0.05f)},
             {1, sway(1, 0)},
             {1.5f, sway(0, 0.05f)},
             {2, sway(-1, 0)}}};
}

Clip Dance1() {
    // Disco: the right hand points up to the sky, then down across the body, the hips turning.
    auto point = [](bool up) {
        return Standing([up](Pose& p) {
            p.Move({0, up ? 0 : -0.06f, 0});
            p.Turn(Hips, 0, up ? -15.0f : 15.0f, 0);
            p.Turn(Chest, 0, up ? -10.0f : 10.0f, up ? -6.0f : 6.0f);
            if (up) {
                p.Aim(RightUpperArm, Dir(-0.6f, 0.8f, 0.2f), Dir(-0.6f, 0.8f, 0.2f));
            } else {
                p.Aim(RightUpperArm, Dir(0.1f, -0.6f, 0.6f), Dir(0.5f, -0.8f, 0.3f));
            }
            p.Aim(LeftUpperArm, Dir(0.7f, -0.5f, -0.2f), Dir(-0.5f, -0.4f, 0.4f));  // hand on the hip
            // The leg set forward changes with the arm: left when the hand is up, right when it is
            // down. The other leg stays as the standing pose has it.
            p.Aim(up ? LeftUpperLeg : RightUpperLeg, Dir(up ? 0.1f : -0.1f, -1, 0.35f), Dir(0, -1, -0.1f));
        });
    };
    return {
        "Dance1",
        {{0, point(true)}, {0.5f, point(false)}, {1, point(true)}, {1.5f, point(false)}, {2, point(true)}}};
}

Clip Dance2() {
    // A full spin on the spot with the arms out, rising on each quarter.
    auto spin = [](float yaw, float rise) {
        return Standing([yaw, rise](Pose& p) {
            p.Move({0, rise, 0});
            p.Turn(Hips, 0, yaw, 0);
            p.AimBoth(LeftUpperArm, Dir(1, 0.25f, 0), Dir(1, 0.35f, 0.1f));
            p.Aim(LeftUpperLeg, Dir(0.05f, -1, 0.05f), Dir(0.05f, -1, 0));
            p.Aim(RightUpperLeg, Dir(-0.15f, -1, 0.3f), Dir(0.1f, -1, -0.5f));  // one knee lifted
        });
    };
    Clip clip{"Dance2", {}};
    // Nine keys at 45 degree steps: k = 0 is 0 degrees at 0 s, k = 4 is 180 at 1 s, k = 8 is 360
    // at 2 s. Rotations are blended the short way between keys, so a step must stay below 180
    // degrees; with keys at 0 and 360 alone she would not turn at all. Odd keys lift her 3 cm.
    for (int k = 0; k <= 8; ++k) {
        clip.keys.push_back(
            {0.25f * static_cast<float>(k), spin(45.0f * static_cast<float>(k), k % 2 ? 0.03f : 0)});
    }
    return clip;
}

// `up` scales the lift, the tilt of the head and the height of the arms. At 1 that is 4 cm, 10
// degrees back and an upper arm height of 0.9; at 0.2 it is 0.8 cm, 2 degrees and 0.42.
Pose ArmsOpen(float up) {
    return Standing([up](Pose& p) {
        p.Move({0, 0.04f * up, 0});
        p.Turn(Neck, -10 * up, 0, 0);
        p.AimBoth(LeftUpperArm, Dir(0.8f, 0.3f + 0.6f * up, 0.3f), Dir(0.7f, 0.5f + 0.6f * up, 0.3f));
    });
}

Pose Hugged() {
    return Standing([](Pose& p) {
        p.Move({0, -0.15f, 0});
        p.Turn(Spine, 15, 0, 0);
        p.Turn(Chest, 10, 0, 0);
        p.AimBoth(LeftUpperArm, Dir(0.4f, -0.6f, 0.6f),
                  Dir(-0.9f, 0.3f, 0.2f));  // arms crossed over the chest
        p.AimBoth(LeftUpperLeg, Dir(0.1f, -0.8f, 0.5f), Dir(0, -0.8f, -0.5f));
    });
}

// Ends with the arms still slightly open and not in the standing pose, so whatever plays next has
// to blend out of it.
Clip Transform() {
    return {"Transform", {{0, Standing()}, {0.3f, Hugged()}, {0.7f, ArmsOpen(1)}, {1.2f, ArmsOpen(0.2f)}}};
}

// The same three poses as Transform in 1 s, with a longer hug and the arms left half raised at the
// end.
Clip StartTransform() {
    return {"StartTransform",
            {{0, Standing()}, {0.4f, Hugged()}, {0.75f, ArmsOpen(1)}, {1.0f, ArmsOpen(0.5f)}}};
}

// The bent trunk is common to both halves and only the right arm depends on `thrown`, so between
// the two keys just that arm moves.
Pose KissBlown(bool thrown) {
    return Stance([thrown](Pose& p) {
        p.Turn(Spine, 10, 0, 0);
        p.Turn(Chest, 8, 10, 0);
        if (thrown) {
            p.Aim(RightUpperArm, Dir(-0.15f, 0.2f, 1), Dir(-0.05f, 0.25f, 1));  // the kiss blown forward
        } else {
            MicrophoneAtMouth(p);  // fingers to the lips
        }
    });
}

Clip Kiss() {
    return {"Kiss", {{0, Stance()}, {0.3f, KissBlown(false)}, {0.55f, KissBlown(true)}, {0.8f, Stance()}}};
}

Clip Jump() {
    // Serves both take-off and landing: 15 cm deep before the jump, 10 cm after it. The hips drop
    // while the thighs go forward and the shins back, which bends the knees to match.
    auto crouch = [](float depth) {
        return Stance([depth](Pose& p) {
            p.Move({0, -depth, 0});
            p.Turn(Spine, 20, 0, 0);
            p.AimBoth(LeftUpperLeg, Dir(0.1f, -0.7f, 0.7f), Dir(0, -0.8f, -0.6f));
            p.AimBoth(LeftUpperArm, Dir(0.2f, -0.7f, -0.6f), Dir(0.2f, -0.6f, -0.6f));
        });
    };
    const Pose air = Stance([](Pose& p) {
        p.Move({0, 0.35f, 0});
        p.AimBoth(LeftUpperLeg, Dir(0.1f, -0.4f, 0.9f), Dir(0, -1, -0.2f));  // knees tucked
        p.AimBoth(LeftUpperArm, Dir(0.4f, 0.9f, 0.2f), Dir(0.3f, 1, 0.2f));
    });
    // From the crouch at 0.15 s to the top at 0.4 s the hips climb 50 cm, from 15 below the stance
    // to 35 above. The writer marks keys as linear, so the path is straight between them.
    return {"Jump",
            {{0, Stance()}, {0.15f, crouch(0.15f)}, {0.4f, air}, {0.65f, crouch(0.1f)}, {0.8f, Stance()}}};
}

Clip Lean() {
    // Upright at 0 s, leaning fully to her right at 1 s: the time is how far she leans.
    const Pose leaning = Stance([](Pose& p) {
        p.Turn(Spine, 5, 0, -12);
        p.Turn(Chest, 0, 0, -8);
        p.Aim(RightUpperArm, Dir(-0.8f, -0.6f, 0.1f), Dir(-0.6f, -0.7f, 0.4f));
        p.Aim(LeftUpperArm, Dir(0.8f, 0.1f, 0.1f), Dir(0.8f, 0.3f, 0.2f));
    });
    return {"Lean", {{0, Stance()}, {0.5f, Stance().Move({0, -0.01f, 0})}, {1, leaning}}};
}

Clip PoseClip() {
    const Pose model = Standing([](Pose& p) {
        p.Move({0.04f, -0.02f, 0});
        p.Turn(Spine, 0, 0, 6);
        p.Turn(Neck, 0, -15, -8);
        p.Aim(LeftUpperArm, Dir(0.7f, -0.5f, -0.2f), Dir(-0.6f, -0.5f, 0.3f));  // hand on the hip
        p.Aim(RightUpperArm, Dir(-0.5f, 0.8f, 0), Dir(0.7f, 0.5f, -0.3f));      // hand behind the head
        p.Aim(RightUpperLeg, Dir(0.1f, -1, 0.25f), Dir(0, -1, -0.15f));
    });
    // Two equal keys hold the pose still from 0.5 to 1.5 s.
    return {"Pose", {{0, Standing()}, {0.5f, model}, {1.5f, model}}};
}

Clip GameEnd() {
    const Pose taDa = Standing([](Pose& p) {
        p.Turn(Chest, -8, 0, 0);
        p.AimBoth(LeftUpperArm, Dir(0.9f, 0.2f, 0.3f), Dir(0.8f, 0.4f, 0.3f));
    });
    // Starts in the run stance, so it can follow running directly, and stops on the final pose
    // without going back.
    return {"GameEnd", {{0, Stance()}, {0.4f, Standing()}, {1, taDa}}};
}

Clip Win() {
    auto cheer = [](float rise) {
        return Standing([rise](Pose& p) {
            p.Move({0, rise, 0});
            p.AimBoth(LeftUpperArm, Dir(0.5f, 1, 0.1f), Dir(0.4f, 1, 0.2f));
            // Only the dips, where `rise` is negative, bend the knees; at 0 and in the 15 cm jump
            // the legs stay as they stand.
            if (rise < 0) p.AimBoth(LeftUpperLeg, Dir(0.1f, -0.85f, 0.5f), Dir(0, -0.85f, -0.5f));
        });
    };
    return {
        "Win",
        {{0, cheer(0)}, {0.3f, cheer(-0.1f)}, {0.6f, cheer(0.15f)}, {0.9f, cheer(-0.1f)}, {1.2f, cheer(0)}}};
}

Clip KissMan() {
    const Pose kiss = Standing([](Pose& p) {
        p.Turn(Spine, 12, 0, 0);
        p.Turn(Chest, 10, 0, 0);
        p.Turn(Neck, 8, 0, 0);
        p.AimBoth(LeftUpperArm, Dir(0.3f, 0, 1), Dir(-0.6f, 0.1f, 0.7f));     // arms round him
        p.Aim(RightUpperLeg, Dir(-0.1f, -0.85f, -0.45f), Dir(0, -0.2f, -1));  // one foot kicked up behind
    });
    // The embrace is held from 0.4 to 0.9 s by repeating its key, then released over 0.3 s.
    return {"KissMan", {{0, Standing()}, {0.4f, kiss}, {0.9f, kiss}, {1.2f, Standing()}}};
}

}  // namespace

// GirlModel::Write passes this list to GltfWriter::AddClips, which writes the animations in this
// order under the names given by the builders. A new builder has no effect until it is listed
// here, and its clip needs at least one key because the writer reads the first and last key times.
std::vector<Clip> GirlClips::All() {
    return {Idle(),
            Moves::Cycle("Run", Moves::kRun, 0.7f, 8),
            Dance0(),
            Dance1(),
            Dance2(),
            Transform(),
            StartTransform(),
            Kiss(),
            Sword(),
            GreatSword(),
            Spear(),
            Arrow(),
            Pistols("SinglePistol", false),
            Pistols("DoublePistol", true),
            HeavyGun(),
            TwoHandedLong(),
            Slap(),
            Sing(),
            Punch(),
            Jump(),
            Lean(),
            PoseClip(),
            GameEnd(),
            Win(),
            KissMan()};
}

}  // namespace pelmora::models
