#include "core/LevelManager.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"

platform::Ref<LevelManager> LevelManager::instance;

void LevelManager::onCreate() {
  if (instance) {
    platform::log::error("Level Manager singletone error");
    return;
  }
  instance = this;
}

void LevelManager::StartLevelPlaying() {
  isPlaying = true;
  platform::trace::emit("level_started", {{"controller", typeName()}});
}

void LevelManager::StopLevelPlaying() { isPlaying = false; }

LevelManager* LevelManager::Current(const char* what) {
  LevelManager* level = instance.get();
  if (!level) platform::log::warning(std::string("No level controller is loaded: ") + what + " skipped");
  return level;
}
