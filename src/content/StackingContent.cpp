// The anchors are children of the movee: the men see her sideways offset directly and only smooth it.
#include "content/StackingContent.h"

#include "content/ContentLayers.h"
#include "content/RunnerContent.h"
#include "platform/core/GameObject.h"
#include "powers/FrontalStackManager.h"
#include "powers/MenStackingManager.h"

namespace pelmora {
namespace {

// The position is relative to the movee, so the anchor needs no update of its own when she runs or
// steers.
GameObject& BuildAnchor(GameObject& movee, const char* name, const Vector3& local) {
    GameObject& anchor = GameObject::Create(name, &movee.transform());
    anchor.transform().SetLocalPosition(local);
    return anchor;
}

}  // namespace

// Needs player.movee to be set, as it is dereferenced unchecked. The two anchors mirror each other
// at x = -0.7 and 0.7 by default.
void StackingContent::AddToPlayer(const RunnerPlayer& player, const StackingLook& look) {
    GameObject& movee = *player.movee;
    auto& columns = movee.AddComponent<MenStackingManager>();
    columns.stackLeftFollow =
        Ref<GameObject>(BuildAnchor(movee, "StackLeftFollow", {-look.columnX, 0.0f, look.firstRowZ}));
    columns.stackRightFollow =
        Ref<GameObject>(BuildAnchor(movee, "StackRightFollow", {look.columnX, 0.0f, look.firstRowZ}));
    // Rows step backwards from the anchor: with the defaults row 2 lies at -1.6 + 2 * -1.1 = -3.8
    // behind her.
    columns.offset = Vector3(0.0f, 0.0f, look.rowStep);
    auto& frontal = movee.AddComponent<FrontalStackManager>();
    frontal.m_GroundLayer = ContentLayers::Mask(ContentLayers::Road);
    // Positive z here, unlike the columns, so this stack grows ahead of her.
    frontal.m_InitialStackedObjectLocalPosition = Vector3(0.0f, 0.0f, look.frontalStackZ);
    frontal.m_StackObjectOffset = Vector3(0.0f, 0.0f, look.frontalStackStep);
    frontal.m_MinVerticalStackForCamera = look.frontalCameraMin;
    frontal.m_MaxVerticalStackForCamera = look.frontalCameraMax;
}

}  // namespace pelmora
