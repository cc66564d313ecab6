#pragma once
// The pictures the puzzles are cut from, painted by our own code from simple shapes.
#include <memory>

namespace platform {
class Texture;
}

enum class PuzzlePicture { Badge, PatrolCar, Donut };

// A square picture; the pixels are painted once per run and shared by every load.
std::shared_ptr<platform::Texture> puzzlePicture(PuzzlePicture picture);
