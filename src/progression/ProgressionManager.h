// Owns the clothing packs: applies the remote step counts and order, hands the packs to the save.
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Singleton.h"
#include "progression/ProgessObjectsContainer.h"

#include <array>
#include <cstddef>
#include <string>

namespace pelmora {

/// Persistent. The configured list holds one pack per name of originalOrder, in that order, because the
/// save is restored by position into it.
class ProgressionManager : public Singleton<ProgressionManager> {
  public:
    ProgessObjectsContainer girlTypePackContainer;
    const std::array<std::string, kPackCount> originalOrder = [] {
        std::array<std::string, kPackCount> names;
        for (std::size_t i = 0; i < kPackCount; ++i) names[i] = GirlTypeName(kPackOrder[i]);
        return names;
    }();

    /// Applies the remote step counts ("PackProgressionUnlockValues"); runs at creation.
    void LoadPacks();
    /// Applies the remote order ("TransformationOrder"), a stable sort by position in its list.
    void OrderProgression();
    /// A new container with the same packs in originalOrder; the own list keeps its order.
    ProgessObjectsContainer ReturnToOriginalOrder() const;
    /// Marks the pack of the type as claimed (packageAvailable 1).
    void RewardProgressionType(GirlType girlType);

  protected:
    void Awake() override;
};

}  // namespace pelmora
