#pragma once
// The station of the donut level being played.
enum class DonutState { fry = 0, syrup = 1, sweets = 2 };
