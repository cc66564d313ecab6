#pragma once
// The one place that includes the coroutine header, so a browser toolchain can swap in its own.
#include <coroutine>

namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::co
