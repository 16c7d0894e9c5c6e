// The one collision configuration of the process, shared by the query world and the body simulation.
#include "platform/bullet/SharedCollisionConfiguration.h"

#include <btBulletCollisionCommon.h>

namespace pelmora {

btCollisionConfiguration& SharedCollisionConfiguration::Get() {
    // Queries hold a pair only for the length of one test and bodies are never paired, so a few pooled
    // manifolds and algorithms are plenty; the library allocates past the pools when they run out.
    // The library's default of 4096 of each costs megabytes of memory touched at start-up.
    constexpr int kPoolSize = 64;
    static btCollisionConfiguration* const configuration = [] {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
        return new btDefaultCollisionConfiguration(info);
    }();
    return *configuration;
}

}  // namespace pelmora
