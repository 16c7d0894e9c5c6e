// Where an addressable request stands.
#pragma once

namespace pelmora {

/// None while the request waits for its frame; Succeeded or Failed once it has completed.
enum class AsyncOperationStatus { None, Succeeded, Failed };

}  // namespace pelmora
