#include "progression/ProgressionManager.h"

#include "flow/GirlType.h"
#include "platform/core/Debug.h"
#include "platform/core/ValueRange.h"
#include "platform/storage/JsonRecords.h"
#include "progression/ProgressOrder.h"
#include "progression/ProgressUnlockValues.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteConfigManager.h"

#include <algorithm>
#include <iterator>

namespace pelmora {
namespace {

// A pack of 0 steps has nothing to win and is unlocked at load; fewer steps mean nothing, and more than
// this are never reached in play.
constexpr ValueRange<int> kStepRange{0, 1000};

// Position of name in the list (first occurrence), or -1 when not listed.
template <class List>
int PositionIn(const List& names, const std::string& name) {
    const auto it = std::find(std::begin(names), std::end(names), name);
    return it == std::end(names) ? -1 : static_cast<int>(std::distance(std::begin(names), it));
}

template <class List>
void SortByPosition(std::vector<std::shared_ptr<ProgressObject>>& packs, const List& names) {
    // Unlisted packs get -1 and so come before the listed ones, keeping their order among
    // themselves. With names Bride, Witch and packs Witch, Singer, Bride the positions are 1, -1,
    // 0, which gives Singer, Bride, Witch.
    std::stable_sort(packs.begin(), packs.end(), [&names](const auto& a, const auto& b) {
        return PositionIn(names, a->progressName) < PositionIn(names, b->progressName);
    });
}

// A name that is no girl type orders nothing; it is worth a line, since it usually is a typo.
void ReportUnknownNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (GirlTypeFromName(name)) continue;
        Debug::LogWarning(std::string("Remote ") + RemoteConfigKeys::TRANSFORMATION_ORDER + " names \"" +
                          name + "\", which is no girl type; it is skipped");
    }
}

// Takes the getter as a member pointer so that both remote settings share one rule: no manager, no
// value and empty text all mean "nothing configured".
std::optional<std::string> RemoteText(std::optional<std::string> (RemoteConfigManager::*getter)() const) {
    if (!RemoteConfigManager::Instance) return std::nullopt;
    std::optional<std::string> text = (RemoteConfigManager::Instance->*getter)();
    if (!text || text->empty()) return std::nullopt;
    return text;
}

}  // namespace

void ProgressionManager::Awake() {
    // An instance that fails to claim the singleton stops here and leaves its packs untouched.
    if (!ClaimInstance()) return;
    LoadPacks();
}

void ProgressionManager::LoadPacks() {
    const auto text = RemoteText(&RemoteConfigManager::GetPackageProgressionValues);
    if (!text) return;
    const auto values =
        JsonRecords::Parse<ProgressUnlockValues>(*text, RemoteConfigKeys::PACKAGE_PROGRESSION_VALUES);
    if (!values) return;  // logged by the parser; the configured step counts stay
    for (const auto& pack : girlTypePackContainer.progressObjects) {
        for (const ProgressUnlockWrapper& entry : values->progression) {
            if (entry.name == pack->progressName) {
                pack->maxProgression =
                    kStepRange.Or(entry.value, pack->maxProgression,
                                  std::string(RemoteConfigKeys::PACKAGE_PROGRESSION_VALUES) +
                                      ": the steps of " + entry.name);
                break;
            }
        }
    }
}

void ProgressionManager::OrderProgression() {
    const auto text = RemoteText(&RemoteConfigManager::GetTransformationOrder);
    if (!text) return;
    const auto order = JsonRecords::Parse<ProgressOrder>(*text, RemoteConfigKeys::TRANSFORMATION_ORDER);
    if (!order) return;  // logged by the parser; the order stays
    ReportUnknownNames(order->transformations);
    SortByPosition(girlTypePackContainer.progressObjects, order->transformations);
}

ProgessObjectsContainer ProgressionManager::ReturnToOriginalOrder() const {
    // Copies the shared pointers, not the packs: sorting the copy leaves the own list alone, but a
    // change to a pack through the copy shows in both.
    ProgessObjectsContainer container = girlTypePackContainer;
    SortByPosition(container.progressObjects, originalOrder);
    return container;
}

void ProgressionManager::RewardProgressionType(GirlType girlType) {
    for (const auto& pack : girlTypePackContainer.progressObjects) {
        if (pack->progressName == GirlTypeName(girlType)) {
            // Sets the stored flag alone; unlocked stays as it is. A type without a pack in the
            // list changes nothing.
            pack->persistentData.packageAvailable = 1;
            return;
        }
    }
}

}  // namespace pelmora
