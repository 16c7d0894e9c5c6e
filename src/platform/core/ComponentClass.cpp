#include "platform/core/ComponentClass.h"

#include <atomic>

namespace pelmora {

std::uint32_t ComponentClass::NextId() {
    // 0 stays free for components whose class is unknown.
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace pelmora
