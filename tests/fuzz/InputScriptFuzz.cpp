// Input scripts: any bytes give either events sorted by frame, or one "line N: …" error and no events.
#include <cstdint>
#include <string>

#include "platform/runtime/InputScript.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setStderrEnabled(false);
  const platform::ParsedScript s =
      platform::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
  if (!s.ok()) {
    FUZZ_CHECK(s.error.rfind("line ", 0) == 0);
    FUZZ_CHECK(s.events.empty());
    return 0;
  }
  for (size_t i = 0; i < s.events.size(); ++i) {
    FUZZ_CHECK(s.events[i].frame >= 0);
    if (i > 0) FUZZ_CHECK(s.events[i - 1].frame <= s.events[i].frame);
    if (s.events[i].kind == platform::ScriptEvent::Kind::Press) FUZZ_CHECK(!s.events[i].name.empty());
  }
  return 0;
}
