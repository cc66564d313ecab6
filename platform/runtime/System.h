#pragma once
// An engine system (render, physics, audio, UI) that hooks into the frame. Systems are owned by the
// World and called in the order they were added.

namespace platform {

class World;
class Object;

class System {
 public:
  virtual ~System() = default;
  virtual const char* systemName() const = 0;
  virtual void beginFrame(World&) {}                // after input, before first-active
  virtual void fixedStep(World&, float) {}          // after the components' onFixedUpdate
  virtual void lateUpdate(World&) {}                // after the components' onLateUpdate
  virtual void endFrame(World&) {}                  // after deferred destruction
  virtual void render(World&) {}                    // windowed or screenshot frames only
  virtual void objectDestroyed(World&, Object&) {}  // before the object's memory goes
  virtual void releaseUnusedResources(World&) {}
};

}  // namespace platform
