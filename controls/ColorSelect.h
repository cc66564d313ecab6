#pragma once
// The zone colour a needle reports.
enum class ColorSelect { red = 0, green = 1, yellow = 2 };
