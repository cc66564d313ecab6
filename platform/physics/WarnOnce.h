#pragma once
// Bad input is logged once per kind and owner, then ignored quietly: a per-frame mistake must not flood the
// log.
#include <cstdint>
#include <string_view>

#include "platform/runtime/Log.h"

namespace platform {

class WarnOnce {
 public:
  void operator()(unsigned kind, std::string_view text) {
    const uint32_t bit = 1u << (kind & 31u);
    if (sent_ & bit) return;
    sent_ |= bit;
    log::warning(text);
  }

 private:
  uint32_t sent_ = 0;
};

}  // namespace platform
