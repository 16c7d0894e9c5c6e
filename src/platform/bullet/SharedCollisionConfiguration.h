// The one collision configuration of the process, shared by the query world and the body simulation.
#pragma once

class btCollisionConfiguration;

namespace pelmora {

/// Building a configuration allocates its pools and algorithm tables; one set serves every world of
/// every engine in the process (single-threaded, as the engine is).
class SharedCollisionConfiguration {
  public:
    /// Built at the first call and kept until the process ends, so no world outlives it.
    static btCollisionConfiguration& Get();
};

}  // namespace pelmora
