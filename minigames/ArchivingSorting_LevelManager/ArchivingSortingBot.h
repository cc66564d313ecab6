#pragma once
// Plays the archive: for a folder standing on a shelf of another colour whose own shelf shows a free
// slot, taps the folder, then that shelf, and waits for the flight. To lose it takes a misplaced folder
// to a shelf of a third colour, a life each time.
#include "tools/autoplay/LevelBot.h"

namespace platform {
class Object;
class World;
}  // namespace platform

namespace autoplay {

class ArchivingSortingBot : public LevelBot {
 public:
  static constexpr const char* kController = "ArchivingSorting_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  bool tapAt(BotContext& ctx, const platform::Object& object);

  int frames_ = 0;
  const platform::Object* shelfToTap_ = nullptr;  // the second tap of a move, when set
};

}  // namespace autoplay
