#include "platform/core/QuickExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace pelmora {

void QuickExit::Now(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace pelmora
