/*
 * Converts a count into a share and passes it to the UI slider.
 */
#include "minigames/kit/LevelProgress.h"

#include "ui/UIManager.h"

void showProgress(int done, int target, const char* what) {
  // The casts make 3 of 4 give 0.75 instead of 0, and a count past the target gives more than 1.
  const float share = target > 0 ? static_cast<float>(done) / static_cast<float>(target) : 1.0f;
  if (UIManager* ui = UIManager::Current(what)) ui->UpdateSliderValue(share);
}
