// The outcome of decoding a stored record: the value, or a message saying why the bytes were refused.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace pelmora {

/// Either a decoded value or an error message; decoders return it instead of throwing.
template <typename T>
class RecordResult {
  public:
    /// A successful result holding the value.
    static RecordResult Success(T value) {
        RecordResult result;
        result.value_.emplace(std::move(value));
        return result;
    }
    /// A failed result; the message names what was wrong with the input.
    static RecordResult Failure(std::string message) {
        RecordResult result;
        result.error_ = std::move(message);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The value; only valid when ok().
    const T& value() const {
        assert(ok() && "RecordResult::value() on a failed result");
        return *value_;
    }
    T& value() {
        assert(ok() && "RecordResult::value() on a failed result");
        return *value_;
    }
    /// Why the input was refused; empty when ok().
    const std::string& error() const { return error_; }

  private:
    RecordResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace pelmora
