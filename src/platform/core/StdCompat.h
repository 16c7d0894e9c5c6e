// What the shared code needs of the C++20 library, also where the bundled library is older (the web
// build's libc++ 13 has no <coroutine>, no std::bit_cast and no floating-point to_chars/from_chars).
// Where the library has them, everything here is the library's own.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The coroutine types the compiler looks up in std, over clang's own coroutine builtins.
#include <cstddef>
namespace std {

template <class Result, class...>
struct coroutine_traits {
    using promise_type = typename Result::promise_type;
};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    void* address() const noexcept { return frame_; }
    explicit operator bool() const noexcept { return frame_ != nullptr; }
    bool done() const { return __builtin_coro_done(frame_); }
    void resume() const { __builtin_coro_resume(frame_); }
    void operator()() const { resume(); }
    void destroy() const { __builtin_coro_destroy(frame_); }
    friend bool operator==(coroutine_handle a, coroutine_handle b) noexcept { return a.frame_ == b.frame_; }

  protected:
    void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<> {
    using coroutine_handle<>::coroutine_handle;
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle handle;
        handle.frame_ = __builtin_coro_promise(&promise, alignof(Promise), true);
        return handle;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }
};

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif

namespace pelmora::compat {

/// std::bit_cast.
template <class To, class From>
To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

namespace detail {

/// The shortest decimal of a float or double that reads back as the same number, written with printf:
/// the correctly rounded digits of the fewest significant digits that read back exactly.
template <class T>
std::to_chars_result PrintShortest(char* first, char* last, T value) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    char text[40];
    int length = 0;
    for (int digits = 1; digits <= (std::is_same_v<T, float> ? 9 : 17); ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const T back = std::is_same_v<T, float> ? std::strtof(text, nullptr) : std::strtod(text, nullptr);
        if (back == value || value != value) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

/// A decimal number read with strtod/strtof, refusing what they take and from_chars does not (space,
/// '+', hexadecimal, "infinity", "nan").
template <class T>
std::from_chars_result ScanDecimal(const char* first, const char* last, T& value) {
    const std::string text(first, last);
    if (text.empty() || text.find_first_not_of("-.0123456789eE") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T read =
        std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // ERANGE also flags a subnormal result, which from_chars gives as it is.
    if (errno == ERANGE && (read == 0 || read - read != 0)) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace detail

// The library has floating-point to_chars/from_chars from GCC 11's and LLVM 14's on (MSVC's always).
#if (defined(__GLIBCXX__) && _GLIBCXX_RELEASE >= 11) || \
    (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000) || defined(_MSC_VER)
#define PELMORA_FLOAT_CHARCONV 1
#endif

/// std::to_chars: integers, and floating-point numbers in their shortest form that reads back exactly.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T>) {
#if defined(PELMORA_FLOAT_CHARCONV)
        return std::to_chars(first, last, value);
#else
        return detail::PrintShortest(first, last, value);
#endif
    } else {
        return std::to_chars(first, last, value);
    }
}

/// std::from_chars for integers and for finite floating-point numbers in the general format.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
#if defined(PELMORA_FLOAT_CHARCONV)
        return std::from_chars(first, last, value);
#else
        return detail::ScanDecimal(first, last, value);
#endif
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace pelmora::compat
