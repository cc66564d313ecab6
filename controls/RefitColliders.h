#pragma once
// Collider shapes keep the scale they were built with; a gauge that grows or shrinks itself rebuilds
// the shapes beneath it once it has its real size again, so its zones and needle touch as drawn.
namespace platform {
class Object;
}

void refitColliders(platform::Object& root);
