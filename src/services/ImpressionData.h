// One advert impression as the mediation network reports it.
#pragma once

#include <string>

namespace pelmora {

struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    double revenue = 0.0;
    std::string precision;
};

}  // namespace pelmora
