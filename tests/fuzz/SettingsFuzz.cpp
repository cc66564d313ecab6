// Settings files: any bytes either load as an object merged over the defaults, or are refused with the
// defaults kept; neither path may crash however the file nests.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setStderrEnabled(false);
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("precinct-fuzz-settings-" + std::to_string(::getpid())))
          .string();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<nlohmann::json> parsed = platform::parseSettings(text, error);
  FUZZ_CHECK(parsed ? parsed->is_object() && error.empty() : !error.empty());

  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  platform::Config config;
  config.set("ads.rewardedUnit", "unit-1");
  const bool loaded = config.loadFile(path);
  FUZZ_CHECK(loaded == parsed.has_value());
  if (!loaded) FUZZ_CHECK(config.getString("ads.rewardedUnit") == "unit-1");
  (void)config.getNumber("daily.timeoutSeconds", 10.0);
  (void)config.getBool("ads.test");
  return 0;
}
