#pragma once
// The server's clock text: exactly "YYYY-MM-DD HH:MM:SS" (white space around it allowed), read the same
// way on every device so a stored "LastTime" parses on every later run.
#include <chrono>
#include <optional>
#include <string_view>

// The moment the text names, or nothing when it is any other form or an impossible date.
std::optional<std::chrono::sys_seconds> parseServerTime(std::string_view text);
