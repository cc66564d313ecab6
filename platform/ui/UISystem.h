#pragma once
// Runs the UI each frame: lays out every canvas, routes the first touch to the element under it
// (before any game code sees the frame), answers "is this point over UI" (which decides, when a finger
// goes down, whether the UI owns that press) and resolves script presses by object name. Add it before
// building UI: world.addSystem<UISystem>(world).
//
// Touch routing: the top-most raycast-target graphic under the point is hit (overlays above camera
// canvases, higher sort order above lower, later siblings and children above earlier ones; opacity
// groups that do not block raycasts are skipped). The event goes to the nearest object from the hit
// graphic upwards that has a button, slider or toggle, else to the hit object itself; every enabled
// component there gets onPointerDown / onPointerDrag / onPointerUp, and onPointerClick when the
// release lands on the same object.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace platform {

class Graphic;
class RectTransform;
class RenderSystem;
class Selectable;

struct UISystemDef {
  // Lens of a camera that a camera-attached canvas follows; its Camera component's when null.
  std::function<CameraLens(const Object& camera)> cameraLens;
  // Text measurement; the shared DejaVu metrics when null.
  const TextMetrics* metrics = nullptr;
};

// One laid-out element of the current frame.
struct UiNode {
  Object* object = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;        // what it draws and what touches hit
  Selectable* selectable = nullptr;  // button, slider or toggle on it
  int canvas = 0;                    // index into the frame's sorted canvases
  int parent = -1;                   // node index, -1 at a canvas root
  int clip = -1;                     // into clipRects(); -1 = not clipped
  glm::mat4 toScreen{1.0f};
  UiRect local;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class UISystem : public System {
 public:
  explicit UISystem(World& world, UISystemDef def = {});
  ~UISystem() override;
  const char* systemName() const override { return "ui"; }

  void beginFrame(World&) override;  // layout, then touch routing
  void lateUpdate(World&) override;  // layout, so Transforms hold this frame's positions

  // Canvases register themselves when enabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  // Lays out every active canvas now; nodes are in draw order.
  const std::vector<UiNode>& layout();
  // The layout of this frame: made at most once inside a frame (the frame's own, at its start), always
  // fresh between frames. Every query below reads it.
  const std::vector<UiNode>& frameLayout();
  // How many layouts have run (the benchmarks read it).
  long long layoutCount() const { return layouts_; }
  // Screen rectangles of the clip areas of the current layout (min x, min y, max x, max y).
  const std::vector<glm::vec4>& clipRects() const { return clips_; }
  // Top-most raycast-target element at a screen point (index into layout()), or -1.
  int raycast(glm::vec2 screen);
  bool isOverUi(glm::vec2 screen) { return raycast(screen) >= 0; }
  // The object a press at this point goes to, or null.
  Object* pointerTarget(glm::vec2 screen);
  // Screen centre of the top-most visible, active element with this name.
  std::optional<glm::vec2> resolvePress(const std::string& name);
  RectTransform* findElement(const std::string& name);
  // The object currently held down by the routed touch.
  Object* pressedObject() const { return pressed_.get(); }

  // Draws the UI in the renderer's screen-space pass, after every camera, at this overlay order.
  void attachRenderer(RenderSystem& render, int order = 100);
  // Named sprites for images; the icon atlas unless set.
  void setSpriteLookup(UiSpriteLookup sprites) { sprites_ = std::move(sprites); }
  // When set, render() draws the UI through this batcher (its own begin/end, after whatever the
  // systems added earlier drew). Otherwise the renderer calls drawUi(drawList(), ...) itself.
  void setDraw2D(Draw2D* draw);
  void render(World&) override;

  // The frame's draw commands.
  const UiDrawList& drawList();
  void buildDrawList(UiDrawList& out);

 private:
  void walk(Object& o, int parent, const glm::mat4& parentToScreen, const UiRect& parentRect,
            GroupState inherited, int clip, int canvasIndex, bool isRoot);
  int hitIndex(glm::vec2 screen) const;  // on the current layout
  Object* targetOf(int node) const;
  void routePointer();
  void deliver(Object& target, void (Component::*hook)(const PointerEvent&), const PointerEvent& e);
  bool hasRaycastGraphic(const UiNode& n) const;

  World& world_;
  UISystemDef def_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<UiNode> nodes_;
  std::vector<glm::vec4> clips_;
  std::vector<Component*> scratch_;
  UiDrawList drawList_;
  std::vector<UiTextLine> lines_;
  bool scanned_ = false;
  long long layoutFrame_ = -1;  // frame of the last layout
  long long layouts_ = 0;
  Draw2D* draw_ = nullptr;
  UiSpriteLookup sprites_;

  // The routed touch.
  bool tracking_ = false;
  int fingerId_ = 0;
  Ref<Object> pressed_;
  glm::vec2 pressPosition_{0.0f}, lastPosition_{0.0f};
};

// The active UI element with this name (the top-most when several share it), or null.
RectTransform* findUiElement(World& world, const std::string& name);

}  // namespace platform
