// The store file: any bytes where prefs.sqlite should be open into a working store — loaded, set aside as
// damaged, or memory-only — and a write after it is read back.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setStderrEnabled(false);
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("precinct-fuzz-store-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "prefs.sqlite", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  bool flushed = false;
  {
    platform::Store store(platform::StoreDef{.dataDir = dir.string()});
    (void)store.getInt("levelIndex", 1);
    (void)store.getString("LastTime");
    store.setInt("levelIndex", 7);
    store.setString("LastTime", "2026-12-24 10:00:00");
    flushed = store.flush();
    FUZZ_CHECK(flushed == store.isPersistent());
    FUZZ_CHECK(store.getInt("levelIndex", 1) == 7);
  }
  if (!flushed) return 0;
  platform::Store reopened(platform::StoreDef{.dataDir = dir.string()});
  FUZZ_CHECK(reopened.getInt("levelIndex", 1) == 7);
  return 0;
}
