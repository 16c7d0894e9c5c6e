// How the C library's heap grows for this process.
#pragma once

namespace pelmora {

/// A run takes a few megabytes of heap in its first frames and frees and takes them again at every level
/// load. Faulting that in 4 KB at a time costs about a thousand page faults, a good share of a short
/// headless run; large pages cut that to a handful.
class ProcessHeap {
  public:
    /// Call once at the start of main, before other threads exist. Keeps freed heap memory rather than
    /// handing it back, serves large blocks from the heap too, and backs its first stretch with large
    /// pages where the system offers them. Returns whether the large-page advice was applied.
    static bool Prepare();
};

}  // namespace pelmora
