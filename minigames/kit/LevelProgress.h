#pragma once
// The level's progress bar at `done` of `target` (full when the level has nothing to count), through the
// UI manager; `what` names the progress in the warning when there is no UI manager.
//   showProgress(currentPieces, TargetPieces, "the puzzle level's progress");
void showProgress(int done, int target, const char* what);
