/*
 * Turns presses on a bomb part into at most one use. A press arms the part, a drag disarms it, and
 * a click that is still armed marks it done before PressState runs the part's own effect; Report
 * then tells the level.
 */
#include "minigames/DefuseBomb_LevelManager/IBombItem.h"

#include <glm/geometric.hpp>

#include "core/LevelManager.h"
#include "minigames/DefuseBomb_LevelManager/BombHintManager.h"
#include "platform/runtime/World.h"

namespace {

bool levelPlaying() {
  const LevelManager* level = LevelManager::instance.get();
  return level && level->isPlaying;
}

}  // namespace

void IBombItem::ItemSelected(int i) {
  itemIndex = i;
  selected = true;
  if (BombHintManager* hints = BombHintManager::instance.get()) hints->AddHint(spriteToShow);
}

void IBombItem::onPointerDown(const platform::PointerEvent& e) {
  armed_ = !done && levelPlaying() && !world().input().isOwnedByUi(e.fingerId);
}

void IBombItem::onPointerDrag(const platform::PointerEvent& e) {
  // Once the finger has travelled, the press is a drag turning the bomb, even if it comes back.
  if (glm::distance(e.position, e.pressPosition) > kTapSlop) armed_ = false;
}

void IBombItem::onPointerClick(const platform::PointerEvent& e) {
  const bool tap = armed_ && glm::distance(e.position, e.pressPosition) <= kTapSlop;
  armed_ = false;
  // Play is checked again because the level may have stopped between press and release.
  if (!tap || done || !levelPlaying()) return;
  done = true;
  PressState();
}

void IBombItem::Report() {
  LevelManager* level = LevelManager::Current("a bomb part's report");
  if (!level) return;
  level->reportAction(selected);
  // A part that was not selected may still have itemIndex 0, so going on could close a target's
  // panel.
  if (!selected) return;
  if (BombHintManager* hints = BombHintManager::instance.get()) hints->CloseHint(itemIndex);
}
