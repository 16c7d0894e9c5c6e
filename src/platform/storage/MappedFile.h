// A whole file mapped read-only, for the big reads of start-up: the bytes are the page cache's own, so
// reading them neither copies them nor touches fresh heap pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace pelmora {

/// The file as it was when mapped. Files that are replaced by rename (as the caches are) stay whole
/// for as long as the mapping lives.
class MappedFile {
  public:
    /// Maps the whole file; on failure (missing, unreadable, not a regular file) ok() is false and the
    /// bytes are empty. An empty file maps as ok with no bytes.
    explicit MappedFile(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool ok() const { return ok_; }
    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

  private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool ok_ = false;
};

}  // namespace pelmora
