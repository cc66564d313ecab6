/*
 * Turns server text into a whole second in two passes, a check of its shape and then a calendar
 * parse, and judges separately whether a moment's year is believable. Parsing does not apply the
 * year test, so a caller needs both.
 */
#include "rewards/daily/ServerTime.h"

#include <cctype>
#include <sstream>
#include <string>

#include <date/date.h>

std::optional<std::chrono::sys_seconds> parseServerTime(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // The parser alone would take one-digit fields and signs; the form is fixed digit by digit.
  constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  // Equal lengths keep the index below within both strings.
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  std::istringstream in{std::string(text)};
  std::chrono::sys_seconds t;
  in >> date::parse("%Y-%m-%d %H:%M:%S", t);
  if (in.fail()) return std::nullopt;  // Feb 30, hour 24, minute 60 and the like
  return t;
}

// Rounding down to a day keeps moments before 1970 on their own date; both limit years are
// accepted.
bool plausibleServerTime(std::chrono::sys_seconds t) {
  const date::year year = date::year_month_day(date::floor<date::days>(t)).year();
  return year >= date::year(kFirstPlausibleYear) && year <= date::year(kLastPlausibleYear);
}
