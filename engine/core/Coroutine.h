// C++20 coroutines' library half. The browser build's clang 14 with libc++ 13 keeps it under
// std::experimental (the compiler finds it there too); the names are brought into std so the
// rest of the code is the same on both.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
