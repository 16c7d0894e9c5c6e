// A bare man for the power tests: collider, head, hidden eyes and his animator, in the power's layer.
#pragma once

#include "content/GameTestScene.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "powers/AnimationController.h"
#include "powers/KissableDudeController.h"

#include <string>

namespace pelmora::test {

/// A man named by `id` standing `ahead` units along +z at x = 500, far from the level.
inline KissableDudeController& AddTestMan(Engine& engine, const std::string& id, float ahead, int layer,
                                          int deathAnimations, int stacks) {
    BuildScope build(engine);
    GameObject& man = engine.CreateGameObject(id);
    man.SetLayer(layer);
    man.transform().SetPosition({500, 0, ahead});
    auto& shape = man.AddComponent<BoxCollider>();
    shape.SetSize({1, 2, 1});
    shape.SetCenter({0, 1, 0});
    man.AddComponent<Animator>().SetController(AnimatorControllerLoader::Load("Animations/Man"));
    auto& animation = man.AddComponent<AnimationController>();
    GameObject& head = GameObject::Create("Head", &man.transform());
    head.transform().SetLocalPosition({0, 1.8f, 0});
    GameObject& eyes = GameObject::Create("Eyes", &man.transform());
    eyes.SetActive(false);
    auto& dude = man.AddComponent<KissableDudeController>();
    dude.animationController = Ref<AnimationController>(animation);
    dude.deathAnimationCount = deathAnimations;
    dude.dudeHead = Ref<GameObject>(head);
    dude.inLoveEyes = Ref<GameObject>(eyes);
    dude.moneyStackAmount = stacks;
    return dude;
}

}  // namespace pelmora::test
