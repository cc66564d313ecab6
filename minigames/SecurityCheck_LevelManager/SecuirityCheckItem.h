#pragma once
// A hidden item a traveller carries: seen only through the detector until found; a tap lifts it out and
// flies it to the collection spot.
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class SecuirityCheckItem : public platform::Component {
  PRECINCT_COMPONENT(SecuirityCheckItem)
 public:
  static constexpr const char* kStencilRef = "_StencilRef";  // 0: drawn normally, not only through the lens
  static constexpr int kFoundPoolTag = 0;
  static constexpr float kFlightSeconds = 1.5f;

  platform::Ref<platform::MeshRenderer> meshRender;
  platform::Ref<platform::Object> collectPos;
  bool done = false;

  void TouchPressed();

 private:
  platform::Routine MoveTo();
};
