// The real player of the game scene, moved far from the level, as one attacking girl type, with men
// standing ahead of her.
#pragma once

#include "age/TransformationManager.h"
#include "content/ContentLayers.h"
#include "content/GameTestScene.h"
#include "flow/GirlType.h"
#include "flow/Tag.h"
#include "levels/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "powers/AnimationController.h"
#include "powers/AnimationEventCaller.h"
#include "powers/AttackPower.h"
#include "powers/BrideManager.h"
#include "powers/KissableDudeController.h"
#include "powers/SingerManager.h"
#include "powers/SuperHeroManager.h"
#include "powers/WarriorManager.h"
#include "powers/WitchManager.h"
#include "run/PlayerManager.h"

#include <string>

namespace pelmora::test {

/// The game at its main menu; the girl stands at x = 500 facing +z with the power of `type` on.
class AttackPowerTestScene : public GameTestScene {
  public:
    explicit AttackPowerTestScene(GirlType type) {
        StartToMenu();
        movee = GameObject::FindWithTag(Tag::PLAYER);
        hub = movee->GetComponentInParent<PlayerManager>();
        hub->transform().SetPosition({500, 0, 0});
        hub->ChangeGirlType(type);
        power = PowerOf(type);
        Step();
    }

    AttackPower* PowerOf(GirlType type) const {
        switch (type) {
            case GirlType::Warrior:
                return hub->warriorManager.Get();
            case GirlType::Witch:
                return hub->witchManager.Get();
            case GirlType::Singer:
                return hub->singerManager.Get();
            case GirlType::SuperHero:
                return hub->superHeroManager.Get();
            case GirlType::Bride:
                return hub->brideManager.Get();
            default:
                return nullptr;
        }
    }

    /// Shows the weapons of transformation step `step` as a year change to it would.
    void SetStep(int step) {
        TransformationManager& look = *hub->transformationManager;
        look.currentTransformationIndex = step;
        look.ActivateNewMesh();
    }

    /// A man named by `id` standing `ahead` units in front of the girl, with a head and hidden eyes.
    KissableDudeController& AddMan(const std::string& id, float ahead, int stacks = 3) {
        BuildScope build(engine);
        GameObject& man = engine.CreateGameObject(id);
        man.SetLayer(ContentLayers::Man);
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
        dude.deathAnimationCount = 2;
        dude.dudeHead = Ref<GameObject>(head);
        dude.inLoveEyes = Ref<GameObject>(eyes);
        dude.moneyStackAmount = stacks;
        return dude;
    }

    AnimationEventCaller& Events() const {
        return *hub->animationController->GetComponent<AnimationEventCaller>();
    }
    Pool& PoolOf(PooleableObject kind) const { return *ObjectPooler::Instance->FindPool(kind); }

    GameObject* movee = nullptr;
    PlayerManager* hub = nullptr;
    AttackPower* power = nullptr;
};

}  // namespace pelmora::test
