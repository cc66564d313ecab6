#pragma once
// Where a UI element sits inside its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of itself), an anchored position (pivot offset from the anchor point) and a size delta
// (size beyond the anchors' span). Units are canvas units. Rotation and scale stay on the object's
// Transform; the layout keeps the Transform's local x/y equal to the pivot position, and a direct
// edit of the Transform's position is taken over as a new anchored position.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/ui/UiRect.h"

namespace platform {

class Canvas;
class ClipRect;
class Graphic;
class OpacityGroup;
class Selectable;

// The UI components on one element's object, looked up once and kept until the component list
// changes (the UI system reads them for every element every frame).
struct UiParts {
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;  // the first; one graphic per element
  Selectable* selectable = nullptr;
  OpacityGroup* group = nullptr;
  ClipRect* clip = nullptr;
};

struct RectTransformDef {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

class RectTransform : public Component {
  PRECINCT_COMPONENT(RectTransform)
 public:
  explicit RectTransform(const RectTransformDef& def = {});
  RectTransform(const RectTransform& other);  // the copy finds its own parts

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const;
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(glm::vec2 a);
  void setAnchorMax(glm::vec2 a);
  void setAnchors(glm::vec2 min, glm::vec2 max);
  void setPivot(glm::vec2 p);
  void setAnchoredPosition(glm::vec2 p);
  void setSizeDelta(glm::vec2 s);
  // Stretch helpers: distances of the corners from the anchor corners.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void setOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
  // Fill the parent, inset by margin on every side.
  void stretch(float margin = 0.0f);
  // Resize keeping the anchors: the rect becomes this wide / tall.
  void setWidth(float w);
  void setHeight(float h);

  // The rectangle in this element's own space (pivot at the origin).
  UiRect rect() const;
  float width() const { return rect().size.x; }
  float height() const { return rect().size.y; }

  // Pivot position in the parent's space (what the Transform's local x/y hold).
  glm::vec2 localPosition() const;
  void setLocalPosition(glm::vec2 p);
  float localX() const { return localPosition().x; }
  void setLocalX(float x);
  float localY() const { return localPosition().y; }
  void setLocalY(float y);

  // Screen pixels (bottom-left origin). For camera-attached canvases this is where it shows on screen.
  glm::mat4 localToScreen() const;   // own space -> screen pixels
  glm::vec2 screenPosition() const;  // the pivot
  glm::vec2 screenCenter() const;    // the middle of the rect
  void setScreenPosition(glm::vec2 px);
  // Screen pixel -> own space; false when the element is collapsed (zero scale).
  bool screenToLocal(glm::vec2 px, glm::vec2& local) const;
  bool containsScreenPoint(glm::vec2 px) const;
  // World position of the pivot: screen pixels for an overlay canvas, the 3D point for a camera canvas.
  glm::vec3 worldPosition() const;

  Canvas* canvas() const;             // the canvas this element belongs to
  RectTransform* parentRect() const;  // null at the canvas root or outside a canvas

  // Layout: take over Transform edits, then write the pivot position into the Transform.
  void syncTransform();
  // Local matrix in the parent's space from the layout and the Transform's rotation and scale.
  glm::mat4 localMatrix() const;
  // The same for a known parent rectangle (the UI system lays out whole trees top-down).
  void layoutIn(const UiRect& parent, UiRect& rect, glm::mat4& local);
  const UiParts& parts() const;

 private:
  bool isCanvasRoot() const;
  UiRect parentRectValue() const;  // empty outside a UI tree
  glm::vec2 anchorReference(const UiRect& parent) const;
  UiRect rectIn(const UiRect& parent) const;
  void adoptTransformEdits(const UiRect& parent) const;
  void adoptTransformEdits() const { adoptTransformEdits(parentRectValue()); }
  void writeTransform(const UiRect& parent);
  void writeTransform() { writeTransform(parentRectValue()); }
  glm::mat4 matrixAt(glm::vec2 pivotPosition) const;

  glm::vec2 anchorMin_, anchorMax_, pivot_;
  mutable glm::vec2 anchoredPosition_;
  glm::vec2 sizeDelta_;
  mutable glm::vec2 written_{0.0f};
  mutable bool writtenValid_ = false;
  // Cache of parts(): valid while the component count is unchanged and no cached part was destroyed.
  mutable UiParts parts_;
  mutable Ref<Component> partRefs_[5];
  mutable size_t partsCount_ = 0;
  mutable bool partsValid_ = false;
};

}  // namespace platform
