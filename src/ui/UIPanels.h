// The panels by name; each name maps to at most one panel and names may be missing.
#pragma once

#include "ui/PanelNames.h"
#include "ui/UIPanelAndSetup.h"

#include <map>

namespace pelmora {

using UIPanels = std::map<PanelNames, UIPanelAndSetup>;

}  // namespace pelmora
