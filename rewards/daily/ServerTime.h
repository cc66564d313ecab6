#pragma once
// The server's clock text: exactly "YYYY-MM-DD HH:MM:SS" (white space around it allowed), read the same
// way on every device so a stored "LastTime" parses on every later run.
#include <chrono>
#include <optional>
#include <string_view>

// The moment the text names, or nothing when it is any other form or an impossible date.
std::optional<std::chrono::sys_seconds> parseServerTime(std::string_view text);

// Answers outside these years are not a clock we can trust (a far-future or epoch answer would pay twice
// or lock the calendar): they count as a failed fetch.
inline constexpr int kFirstPlausibleYear = 2000;
inline constexpr int kLastPlausibleYear = 2199;
bool plausibleServerTime(std::chrono::sys_seconds t);
