// One named panel: its root object and the callbacks run each time it opens.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <functional>
#include <vector>

namespace pelmora {

struct UIPanelAndSetup {
    Ref<GameObject> UIPanel;                          ///< open while this object is active
    std::vector<std::function<void()>> UIPanelSetup;  ///< run at every opening; empty when absent
};

}  // namespace pelmora
