/*
 * Mounts an IndexedDB-backed folder and copies files between it and memory, with at most one
 * write-back running at a time.
 */
#include "platform/store/BrowserStorage.h"

#include <emscripten.h>

namespace platform {

namespace {

// clang-format off
// (JavaScript bodies: the formatter would split their arrows.)
EM_ASYNC_JS(void, mountIdbfs, (const char* dir), {
  const path = UTF8ToString(dir);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  await new Promise(function(done) {
    // True copies from IndexedDB into memory. A failure still calls done(), so startup goes on
    // without the saved files.
    FS.syncfs(true, function(err) {
      if (err) console.warn('storage: could not load saved progress', err);
      done();
    });
  });
});

// Requests made during a sync set one flag, so three of them cause one further run.
EM_JS(void, syncIdbfs, (), {
  const s = Module.precinctSync || (Module.precinctSync = {running: false, again: false});
  if (s.running) { s.again = true; return; }
  function run() {
    s.running = true;
    s.again = false;
    FS.syncfs(false, function(err) {
      if (err) console.warn('storage: could not save progress', err);
      s.running = false;
      if (s.again) run();
    });
  }
  run();
});
// clang-format on

}  // namespace

void mountBrowserStorage(const std::string& dir) { mountIdbfs(dir.c_str()); }

void syncBrowserStorage() { syncIdbfs(); }

}  // namespace platform
