/*
 * Flattens the canvases' object trees into a node list, sends one finger's events to the element
 * under it, and builds the draw list from the same nodes. Nodes are in drawing order, parents
 * before children and upper canvases last, so drawing runs forwards and hit tests run backwards.
 * They refer to parents, clips and canvases by index into nodes_, clips_ and sorted_; layout()
 * rebuilds all three together, so an index must not be kept across a layout.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

namespace {

// Takes the point back into the element's own space, so rotated and scaled rects are tested
// exactly. With scale 2 and origin (100, 50), the point (120, 60) gives v = (20, 10), det = 4 and
// local (10, 5). A near-zero determinant means a collapsed element, which cannot be hit.
bool nodeContains(const UiNode& n, glm::vec2 p) {
  const glm::mat4& m = n.toScreen;
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-9f) return false;
  const glm::vec2 v = p - glm::vec2(m[3][0], m[3][1]);
  return n.local.contains({(d * v.x - b * v.y) / det, (-c * v.x + a * v.y) / det});
}

bool isAncestorOf(const Object* ancestor, const Object* o) {
  for (; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

UISystem::UISystem(World& world, UISystemDef def)
    : world_(world), def_(std::move(def)), sprites_(findIconSprite) {
  if (!def_.cameraLens) {
    def_.cameraLens = [](const Object& o) {
      CameraLens lens;
      if (const Camera* c = o.getComponent<Camera>()) {
        lens.orthographic = c->orthographic();
        lens.fieldOfView = c->fieldOfView();
        lens.orthographicSize = c->orthographicSize();
      }
      return lens;
    };
  }
  world_.input().setOverUiQuery([this](glm::vec2 p) { return isOverUi(p); });
  world_.input().setPressResolver([this](const std::string& name) { return resolvePress(name); });
}

// The input's callbacks capture this, so they have to be removed before the system goes away; the
// world must still be alive here.
UISystem::~UISystem() {
  world_.input().setOverUiQuery(nullptr);
  world_.input().setPressResolver(nullptr);
}

void UISystem::addCanvas(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_) {
    // A canvas listed twice would be walked and drawn twice.
    if (c.get() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

void UISystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

// The layout has to come first because routePointer tests the finger against nodes_ directly.
void UISystem::beginFrame(World&) {
  frameLayout();  // already made when a finger went down this frame: the input asked who owns it
  routePointer();
}

// Makes a fresh layout instead of reusing the frame's first one, to take in what changed since
// beginFrame.
void UISystem::lateUpdate(World&) { layout(); }

// Reuses a layout made in the current frame. Outside a frame the frame count proves nothing, so it
// lays out again.
const std::vector<UiNode>& UISystem::frameLayout() {
  if (world_.inFrame() && layoutFrame_ == world_.time().frameCount) return nodes_;
  return layout();
}

const std::vector<UiNode>& UISystem::layout() {
  layoutFrame_ = world_.time().frameCount;
  ++layouts_;
  if (!scanned_) {  // canvases enabled before this system existed
    scanned_ = true;
    for (Canvas* c : world_.findComponents<Canvas>()) {
      if (c->isActiveAndEnabled()) addCanvas(*c);
    }
  }
  nodes_.clear();
  clips_.clear();
  sorted_.clear();
  // Dead references go first, since the loop below uses r.get() without a null check.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.get();
    if (c->isActiveAndEnabled() && !c->object().destroyed()) sorted_.push_back(c);
  }
  // Insertion sort: stable, no temporary buffer, and there are only a handful of canvases.
  auto before = [](const Canvas* a, const Canvas* b) {
    // The mode outranks the sort order: a camera canvas with order 5 still lies beneath an overlay
    // canvas with order 0.
    const int ka = a->mode() == CanvasMode::ScreenOverlay ? 1 : 0;
    const int kb = b->mode() == CanvasMode::ScreenOverlay ? 1 : 0;
    return ka != kb ? ka < kb : a->sortOrder() < b->sortOrder();
  };
  for (size_t i = 1; i < sorted_.size(); ++i) {
    for (size_t j = i; j > 0 && before(sorted_[j], sorted_[j - 1]); --j)
      std::swap(sorted_[j], sorted_[j - 1]);
  }
  for (size_t i = 0; i < sorted_.size(); ++i) {
    Canvas* c = sorted_[i];
    CameraLens lens;
    if (c->mode() == CanvasMode::CameraAttached) {
      if (Object* cam = c->camera()) lens = def_.cameraLens(*cam);
    }
    c->syncTransform(lens);
    Object& root = c->object();
    // The walk applies groups only from the canvas root downwards, so the state of the objects
    // above it is collected here.
    const GroupState above = root.parent() ? groupStateOf(*root.parent()) : GroupState{};
    walk(root, -1, c->canvasToScreen(), UiRect{}, above, -1, static_cast<int>(i), true);
  }
  return nodes_;
}

// Appends the node before going into its children, which gives the drawing order. A child without
// a RectTransform ends its branch, and so does a nested canvas, which is walked from sorted_ as a
// root of its own.
void UISystem::walk(Object& o, int parent, const glm::mat4& parentToScreen, const UiRect& parentRect,
                    GroupState inherited, int clip, int canvasIndex, bool isRoot) {
  if (o.destroyed() || !o.activeSelf()) return;
  RectTransform* rt = o.getComponent<RectTransform>();
  UiParts parts;
  if (rt) {
    parts = rt->parts();
  } else if (isRoot) {
    parts.canvas = o.getComponent<Canvas>();
    parts.graphic = o.getComponent<Graphic>();
    parts.group = o.getComponent<OpacityGroup>();
  }
  Canvas* ownCanvas = parts.canvas;
  Selectable* selectable = parts.selectable;
  const bool hasGroup = parts.group != nullptr;
  if (!isRoot && (!rt || ownCanvas)) return;  // not UI, or a canvas of its own
  UiNode n;
  n.object = &o;
  n.rect = rt;
  n.canvas = canvasIndex;
  n.parent = parent;
  n.clip = clip;
  n.graphic = parts.graphic;
  n.selectable = selectable;
  n.toScreen = parentToScreen;
  if (isRoot) {
    const glm::vec2 size = ownCanvas->size();
    // The root's rect is centred on the canvas origin: a size of 800 x 600 starts at (-400, -300).
    n.local = {-size * 0.5f, size};
  } else {
    glm::mat4 local;
    rt->layoutIn(parentRect, n.local, local);
    n.toScreen = parentToScreen * local;
  }
  const GroupState s = hasGroup ? applyGroups(o, inherited) : inherited;
  n.alpha = s.alpha;
  n.interactable = s.interactable;
  n.blocksRaycasts = s.blocksRaycasts;
  // Refreshing on every layout lets the tint follow a group's change without any notification, and
  // passing the verdict saves climbing the parents for each widget.
  if (selectable) selectable->refreshTint(s.interactable);
  nodes_.push_back(n);
  // Kept as an index because adding the children may move nodes_ in memory.
  const int self = static_cast<int>(nodes_.size()) - 1;
  const glm::mat4 toScreen = n.toScreen;
  const UiRect rect = n.local;
  // A clip on this element limits only its children; its own node keeps the clip from above.
  int childClip = clip;
  if (parts.clip && parts.clip->enabled()) {
    // Screen-aligned bounds of the rect, inside any clip above.
    glm::vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    const glm::vec2 corners[4] = {
        rect.min, {rect.max().x, rect.min.y}, rect.max(), {rect.min.x, rect.max().y}};
    for (glm::vec2 c : corners) {
      const glm::vec2 p(toScreen * glm::vec4(c, 0.0f, 1.0f));
      box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
    }
    // Intersecting may leave an inverted box: an outer x range of 0 to 100 and an inner one of 150
    // to 200 give 150 to 100, and hitIndex then rejects every point.
    if (clip >= 0) {
      const glm::vec4 outer = clips_[static_cast<size_t>(clip)];
      box = {std::max(box.x, outer.x), std::max(box.y, outer.y), std::min(box.z, outer.z),
             std::min(box.w, outer.w)};
    }
    clips_.push_back(box);
    childClip = static_cast<int>(clips_.size()) - 1;
  }
  for (Object* child : o.children()) walk(*child, self, toScreen, rect, s, childClip, canvasIndex, false);
}

bool UISystem::hasRaycastGraphic(const UiNode& n) const {
  return n.graphic && n.graphic->enabled() && n.graphic->raycastTarget();
}

// Scans from the topmost node down and returns the first hit, or -1. Alpha is not tested here, so
// a fully transparent graphic can still take the finger.
int UISystem::hitIndex(glm::vec2 p) const {
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[static_cast<size_t>(i)];
    if (!n.blocksRaycasts || !hasRaycastGraphic(n)) continue;
    if (n.clip >= 0) {
      const glm::vec4& c = clips_[static_cast<size_t>(n.clip)];
      if (p.x < c.x || p.y < c.y || p.x > c.z || p.y > c.w) continue;
    }
    if (nodeContains(n, p)) return i;
  }
  return -1;
}

// Climbs to the nearest enabled selectable, so a press on a button's label goes to the button.
// Whether it is interactable does not matter here: a greyed-out button absorbs the press itself.
// With no selectable above, the hit object is the target.
Object* UISystem::targetOf(int node) const {
  if (node < 0) return nullptr;
  for (int k = node; k >= 0; k = nodes_[static_cast<size_t>(k)].parent) {
    const UiNode& n = nodes_[static_cast<size_t>(k)];
    if (n.selectable && n.selectable->enabled()) return n.object;
  }
  return nodes_[static_cast<size_t>(node)].object;
}

int UISystem::raycast(glm::vec2 screen) {
  frameLayout();
  return hitIndex(screen);
}

Object* UISystem::pointerTarget(glm::vec2 screen) {
  frameLayout();
  return targetOf(hitIndex(screen));
}

// Picks the topmost visible element of that name whose centre is on the screen and returns that
// centre in pixels. Being covered by something else only logs a warning.
std::optional<glm::vec2> UISystem::resolvePress(const std::string& name) {
  frameLayout();
  const glm::vec2 screen = world_.input().screenSize();
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[static_cast<size_t>(i)];
    if (n.object->name() != name || n.alpha <= 0.001f) continue;
    const glm::vec2 c(n.toScreen * glm::vec4(n.local.center(), 0.0f, 1.0f));
    if (c.x < 0.0f || c.y < 0.0f || c.x > screen.x || c.y > screen.y) continue;
    const Object* hit = targetOf(hitIndex(c));
    // A hit on an ancestor or descendant counts as the element itself, as with a label inside its
    // button.
    if (hit && !isAncestorOf(hit, n.object) && !isAncestorOf(n.object, hit)) {
      log::warning("Press " + name + ": covered by " + hit->name());
    }
    return c;
  }
  return std::nullopt;
}

RectTransform* UISystem::findElement(const std::string& name) {
  frameLayout();
  // Searching backwards gives the topmost element when several share the name.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (it->rect && it->object->name() == name) return it->rect;
  }
  return nullptr;
}

// Follows one finger from press to release. Only the first touch in the list can start a press,
// and other fingers are ignored until it ends. Events go to the object pressed at the start, even
// when the finger has slid elsewhere.
void UISystem::routePointer() {
  const std::vector<Touch>& touches = world_.input().touches();
  PointerEvent e;
  if (!tracking_) {
    if (touches.empty() || touches[0].phase != TouchPhase::Began) return;
    tracking_ = true;
    fingerId_ = touches[0].fingerId;
    pressPosition_ = lastPosition_ = touches[0].position;
    e.fingerId = fingerId_;
    e.position = e.pressPosition = pressPosition_;
    Object* target = targetOf(hitIndex(pressPosition_));
    // Held as a Ref so that a target destroyed during the press is noticed in a later frame.
    pressed_ = Ref<Object>(target);
    if (target) deliver(*target, &Component::onPointerDown, e);
    return;
  }
  const Touch* touch = nullptr;
  for (const Touch& t : touches) {
    if (t.fingerId == fingerId_) touch = &t;
  }
  Object* target = pressed_.get();
  e.fingerId = fingerId_;
  e.pressPosition = pressPosition_;
  e.position = touch ? touch->position : lastPosition_;
  e.delta = e.position - lastPosition_;
  // Must follow the delta, which is measured from the previous frame's position.
  lastPosition_ = e.position;
  if (!touch || touch->phase == TouchPhase::Canceled) {  // gone without a proper release: no click
    tracking_ = false;
    pressed_.reset();
    if (target) deliver(*target, &Component::onPointerUp, e);
    return;
  }
  if (touch->phase == TouchPhase::Moved) {
    if (target) deliver(*target, &Component::onPointerDrag, e);
  } else if (touch->phase == TouchPhase::Ended) {
    tracking_ = false;
    pressed_.reset();
    if (!target) return;
    deliver(*target, &Component::onPointerUp, e);
    layout();  // the release handlers may have changed the UI
    // A click needs the finger to lift over the same target in the new layout; sliding off a
    // button before letting go cancels it.
    if (target->activeInHierarchy() && targetOf(hitIndex(e.position)) == target) {
      deliver(*target, &Component::onPointerClick, e);
    }
  }
}

// Loops over a copy of the pointers because a hook may add components to the target. The enabled
// test comes right before the call, so a hook can stop delivery to a later component by disabling
// it.
void UISystem::deliver(Object& target, void (Component::*hook)(const PointerEvent&), const PointerEvent& e) {
  scratch_.clear();
  for (const auto& c : target.components()) scratch_.push_back(c.get());
  for (Component* c : scratch_) {
    if (c->isActiveAndEnabled()) (c->*hook)(e);
  }
}

void UISystem::setDraw2D(Draw2D* draw) { draw_ = draw; }

void UISystem::attachRenderer(RenderSystem& render, int order) {
  // Both systems live as long as the world, and nothing renders while it is torn down.
  render.addOverlay(order, [this](Draw2D& draw) {
    buildDrawList(drawList_);
    drawUi(drawList_, draw, sprites_);
  });
}

// Draws directly to the Draw2D from setDraw2D and does nothing without one; an attached renderer
// draws through its overlay callback instead.
void UISystem::render(World&) {
  if (!draw_) return;
  buildDrawList(drawList_);
  draw_->begin(world_.input().screenSize());
  drawUi(drawList_, *draw_, sprites_);
  draw_->end();
}

const UiDrawList& UISystem::drawList() {
  buildDrawList(drawList_);
  return drawList_;
}

// Lays out again, then records one layer per canvas as a range of commands. This works because a
// canvas's nodes are contiguous: 5 commands followed by 3 give the ranges 0 to 5 and 5 to 8, end
// excluded.
void UISystem::buildDrawList(UiDrawList& out) {
  layout();
  out.clear();
  out.clips = clips_;
  const TextMetrics& metrics = def_.metrics ? *def_.metrics : TextMetrics::shared();
  int current = -1;
  for (const UiNode& n : nodes_) {
    if (n.canvas != current) {
      if (!out.layers.empty()) out.layers.back().end = static_cast<uint32_t>(out.commands.size());
      const Canvas* c = sorted_[static_cast<size_t>(n.canvas)];
      UiLayer layer;
      layer.canvas = c;
      layer.mode = c->mode();
      layer.sortOrder = c->sortOrder();
      layer.camera = c->mode() == CanvasMode::CameraAttached ? c->camera() : nullptr;
      layer.planeDistance = c->planeDistance();
      layer.begin = static_cast<uint32_t>(out.commands.size());
      out.layers.push_back(layer);
      current = n.canvas;
    }
    // Tested after the layer is opened, so a fully transparent canvas still gets a layer, just an
    // empty one.
    if (n.alpha <= 0.0f) continue;
    if (!n.graphic || !n.graphic->enabled()) continue;
    out.currentClip = n.clip;
    UiDrawContext ctx{out, metrics, n.toScreen, n.local, n.alpha, lines_};
    n.graphic->draw(ctx);
  }
  if (!out.layers.empty()) out.layers.back().end = static_cast<uint32_t>(out.commands.size());
}

// Without a UI system there is no node list, so the world's objects are searched and the first
// match in their order wins, not the topmost.
RectTransform* findUiElement(World& world, const std::string& name) {
  if (UISystem* ui = world.system<UISystem>()) return ui->findElement(name);
  for (Object* o : world.objects()) {
    if (o->name() != name || o->destroyed() || !o->activeInHierarchy()) continue;
    RectTransform* rt = o->getComponent<RectTransform>();
    if (rt && rt->canvas()) return rt;
  }
  return nullptr;
}

}  // namespace platform
