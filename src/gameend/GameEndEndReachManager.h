// The closing scene at the top of the game-end road: the girl type's set, prepared after the fork, and
// the timeline she plays in it once she has reached the last zone, ending with the win.
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "powers/AnimationParameters.h"

#include <string_view>

namespace pelmora {

class AnimationController;
class Animator;
class CharMeshAddressableUtility;
class GameEndManager;
class GameObject;
class Transform;
class VirtualCamera;

/// One per road branch. The set and the cloth object arrive from the asset registry on a later frame;
/// the set's named nodes give the markers, its virtual camera becomes the type's camera. A set that never
/// arrived means no closing scene: the level is won as soon as the scene would have started.
class GameEndEndReachManager : public Component {
  public:
    /// Loads the closing set of a girl type as its child.
    Ref<CharMeshAddressableUtility> gameEndSceneAdressableCreator;
    /// Loads the girl type's cloth object, shown at the changing point.
    Ref<CharMeshAddressableUtility> clothObjectCreator;
    Ref<GameEndManager> gameEndManager;
    Ref<GameObject> cloth;
    Ref<VirtualCamera> warriorSceneCamera;
    Ref<VirtualCamera> princessSceneCamera;
    Ref<VirtualCamera> witchSceneCamera;
    Ref<VirtualCamera> brideSceneCamera;
    Ref<VirtualCamera> singerSceneCamera;
    Ref<VirtualCamera> superHeroCamera;
    Ref<VirtualCamera> baddieCamera;
    Ref<VirtualCamera> highFashionCamera;
    Ref<GameObject> princessFirstMovementPosition;
    Ref<GameObject> pricenssJumpPosition;
    Ref<GameObject> witchWalkPosition;
    Ref<GameObject> witchJumpPosition;
    Ref<GameObject> warriorWalkPosition;
    Ref<GameObject> warriorJumpPosition;
    Ref<GameObject> brideWalkPosition;
    Ref<GameObject> singerJumpPosition;
    Ref<GameObject> superHeroWalkPosition;
    Ref<GameObject> baddieMWalkPosition;
    Ref<GameObject> highFashionWalkPosition;
    /// The superhero's bus; the loaded set's bus replaces the one given in the scene.
    Ref<GameObject> superHeroBus;
    Ref<GameObject> clothesChangePosition;
    /// The groom's animation in the bride's set.
    Ref<Animator> brideGameEndGuy;
    GirlType currentGirlType = GirlType::Princess;
    Ref<GameObject> playerHorizontalMovee;

    /// The set's direct child holding the door, and the superhero's bus.
    static constexpr std::string_view kDoor = "Door";
    static constexpr std::string_view kSuperHeroBus = "SuperHeroBus";
    /// Where the groom stands in the bride's set.
    static constexpr std::string_view kGroom = "Groom";

    /// Called by the player hub after each girl-type switch: loads that type's set and, while her
    /// game-end clothes are locked, her cloth object.
    void SetGameEndScene(GirlType girlType);
    /// Called by the road a second after the girl reached its last zone: plays the type's timeline.
    void OnGameEndSceneReached(GameObject& movee);
    /// The walk to the changing point, and the change of clothes on her first arrival with the type.
    void MutualSequenceStart(Sequence& timeline);
    void OnPrincessEnd();
    void OnWarriorEnd();
    void OnWitchEnd();
    void OnBrideEnd();
    void OnSingerEnd();
    void OnSuperHeroEnd();
    void OnBaddieEnd();
    void OnHighFashionEnd();

  protected:
    void OnDestroy() override;

  private:
    /// Listens to the loaders from the first request on, once the scene data has set them.
    void Subscribe();
    void OnSetLoaded(GameObject* set);
    void OnClothLoaded(GameObject* loaded);
    void TakeMarkers(Transform& set);
    void PlaceCloth();
    Ref<VirtualCamera>& CameraOf(GirlType girlType);
    /// A timeline that starts with the common opening and wins the level when it completes.
    SequencePtr BeginTimeline();
    void ReleaseStackedMen();
    AnimationController* GirlAnimation() const;
    void SetGirlBool(AnimationParameters parameter, bool value) const;
    void SetGirlTrigger(AnimationParameters parameter) const;
    // Timeline steps; a step whose marker is missing keeps its time, so the win stays on time.
    void AppendCamera(Sequence& timeline, Ref<VirtualCamera>& camera);
    void AppendWalkBools(Sequence& timeline);
    void AppendMove(Sequence& timeline, const Ref<GameObject>& marker);
    void AppendJump(Sequence& timeline, const Ref<GameObject>& marker);
    void AppendTurnTo(Sequence& timeline, const Ref<GameObject>& marker);
    void AppendFaceBack(Sequence& timeline, float seconds, bool linear);
    void AppendTrigger(Sequence& timeline, AnimationParameters parameter);
    void AppendBusFlight(Sequence& timeline);
    /// The walk-and-pose ending shared by the baddie and the high-fashion girl.
    void PoseEnd(Ref<VirtualCamera>& camera, const Ref<GameObject>& marker);
    /// Camera and the half-second wait that open every type's steps.
    void OpenSteps(Sequence& timeline, Ref<VirtualCamera>& camera);

    SequencePtr timeline_;
    bool subscribed_ = false;
};

}  // namespace pelmora
