#pragma once
// One stored value: a 32-bit signed integer or a text string.
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

using StoreValue = std::variant<std::int32_t, std::string>;

}  // namespace platform
