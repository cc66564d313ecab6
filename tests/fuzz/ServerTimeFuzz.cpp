// The server's clock text: anything the parser accepts prints back as the same text, and the plausibility
// check never trips over what it accepted.
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <date/date.h>

#include "rewards/daily/ServerTime.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::chrono::sys_seconds> t = parseServerTime(text);
  if (!t) return 0;
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  FUZZ_CHECK(date::format("%Y-%m-%d %H:%M:%S", *t) == text);
  (void)plausibleServerTime(*t);
  return 0;
}
