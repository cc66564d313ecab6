#pragma once
// The engine's named log items: what a test checks about an engine log line is its item, whatever its
// wording. Numbered from 1000 so they never meet the game's own items (core/LogItems.h).
#include <string_view>

#include "platform/runtime/Log.h"

namespace platform {

enum class EngineLogItem : LogItemCode {
  LinkRefused = 1000,        // a link the opener will not hand over
  AdWatchdog,                // a full-screen ad that never closed, taken down
  AdSettingIgnored,          // an ad setting out of range or unknown; the default stays
  AudioSourceNoClip,         // play() with nothing to play
  AudioSourceInactive,       // play() on a disabled source or inactive object
  AudioVoicesBusy,           // every voice playing: the new sound is dropped
  AudioNoDevice,             // no sound device: sound runs silently
  DataFolderUnusable,        // cannot be created or is not a folder: memory only
  DataFolderReadOnly,        // readable, not writable: memory only
  StoreLocked,               // another running game holds the store
  StoreDamaged,              // moved aside (or not movable), a fresh store started
  StoreRowsSkipped,          // rows of the wrong kind or out of range, left unread
  AnimatorNoState,           // play or cross-fade to a state the controller lacks
  AnimatorNoParameter,       // a parameter the controller lacks
  AnimatorNothingToAnimate,  // a clip's path or property finds nothing on the object (once each)
};

namespace log {

inline void write(LogLevel level, EngineLogItem item, std::string_view text) {
  write(level, text, static_cast<LogItemCode>(item));
}
inline void info(EngineLogItem item, std::string_view text) { write(LogLevel::Info, item, text); }
inline void warning(EngineLogItem item, std::string_view text) { write(LogLevel::Warning, item, text); }
inline void error(EngineLogItem item, std::string_view text) { write(LogLevel::Error, item, text); }

}  // namespace log

}  // namespace platform
