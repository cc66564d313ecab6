#pragma once
// One spawn point of the junction: cars and arrows take it, and a taken point stays taken for the level.
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

struct RandomPointData {
  platform::Ref<platform::Object> pointTransform;
  bool isFull = false;
};
