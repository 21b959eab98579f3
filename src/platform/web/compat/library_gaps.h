// What the web build's C++ library (libc++ 13, shipped with Debian's emscripten) lacks of the C++20
// library the core uses, made from the compiler's builtins and the older algorithms. The build
// includes this before every source file; with a library that has these it adds nothing.
#pragma once

#include <algorithm>
#include <bit>
#include <iterator>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace ranges {

// ranges::find over a whole range; the iterator-pair and projection forms are not used.
template <class Range, class Value>
constexpr auto find(Range&& range, const Value& value) {
    return std::find(std::begin(range), std::end(range), value);
}

}  // namespace ranges

}  // namespace std

#endif
