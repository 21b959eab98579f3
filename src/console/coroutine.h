// The C++20 coroutine primitives under one name, `dishaim::co`, whichever header the library has:
// GCC's and newer libraries give them in <coroutine>; the libc++ that ships with the web build's
// compiler has them only in <experimental/coroutine>. The compiler's support is the same in both.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace dishaim::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace dishaim::co
#else
#include <experimental/coroutine>
namespace dishaim::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace dishaim::co
#endif
