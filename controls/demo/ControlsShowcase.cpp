#include "controls/demo/ControlsShowcase.h"
