// Lifecycle order: creation, enable, first-active, per frame, physics step, after-update, disable, destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/World.h"

using namespace platform;

namespace {

// Records lifecycle callbacks as "id.event" strings and compares their order with what a scenario
// should produce. Recorder components append to the vector this pointer names; Harness owns that
// vector together with the World and sets the pointer for its own lifetime. The table test builds
// a new Harness per case, while the fixture tests inherit one. Two Harness objects must not
// overlap, because the second would redirect the pointer and clear it on its way out.
std::vector<std::string>* gEvents = nullptr;

class Recorder : public Component {
  PRECINCT_COMPONENT(Recorder)
 public:
  // Per-frame callbacks stay silent unless logFrames is set, so scenarios about creation or
  // destruction can step the world without update entries in their expected lists.
  explicit Recorder(std::string id = "", bool logFrames = false) : id(std::move(id)), logFrames(logFrames) {}
  std::string id;
  bool logFrames = false;
  void note(const std::string& what) {
    // Without a live Harness the note is dropped, which covers callbacks that run while a World is
    // being torn down.
    if (gEvents) gEvents->push_back(id + "." + what);
  }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    if (logFrames) note("update");
  }
  void onFixedUpdate() override {
    if (logFrames) note("fixed");
  }
  void onLateUpdate() override {
    if (logFrames) note("late");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// Reads a singleton registered by another object's creation call.
class Reader : public Component {
  PRECINCT_COMPONENT(Reader)
 public:
  // Static, so the two components find each other without a pointer passed between them.
  static inline Ref<Recorder> registered;
  bool sawIt = false;
  void onStart() override { sawIt = static_cast<bool>(registered); }
};

// Its onCreate replaces the recording one and does not call it, so it registers itself without
// noting a "create" event.
class Registrar : public Recorder {
  PRECINCT_COMPONENT(Registrar)
 public:
  void onCreate() override { Reader::registered = this; }
};

// Switches another object on from its own enable: activations nest.
class Activator : public Recorder {
  PRECINCT_COMPONENT(Activator)
 public:
  using Recorder::Recorder;
  Object* other = nullptr;
  void onEnable() override {
    // Notes its own enable before touching the other object, so the nested events land after
    // "a.enable" in the log.
    Recorder::onEnable();
    if (other) other->setActive(true);
  }
};

// A world whose recorders write into `events`.
struct Harness {
  // Declared before the world and so destroyed after it.
  std::vector<std::string> events;
  World world;
  Harness() { gEvents = &events; }
  // Runs before the members are destroyed, so the pointer is already null when the world goes and
  // teardown adds no events.
  ~Harness() { gEvents = nullptr; }
  Recorder& add(Object& o, const std::string& id, bool frames = false) {
    return o.addComponent<Recorder>(id, frames);
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    // Swapping empties the vector but keeps the same object, so gEvents stays valid and recording
    // goes on.
    out.swap(events);
    return out;
  }
};

struct LifecycleTest : ::testing::Test, Harness {};

using Events = std::vector<std::string>;

TEST(Lifecycle, OrderOfCallbacksAcrossAScene) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> act;
    Events expected;
  };
  const std::vector<Case> cases = {
      {"scene build: all creations, then all enables, first-active next frame",
       [](Harness& t) {
         t.world.scenes().registerScene(1, "S", [&t](World& w, Scene&) {
           t.add(w.createObject("a"), "a");
           t.add(w.createObject("b"), "b");
         });
         t.world.scenes().loadSceneNow(1);
         // Marks the point between loading and stepping: what stands before it happened inside
         // loadSceneNow, what follows came from the frame.
         t.events.push_back("--");
         t.world.step(1 / 60.f);
       },
       {"a.create", "b.create", "a.enable", "b.enable", "--", "a.start", "b.start"}},
      {"object that starts inactive is created at its first activation",
       [](Harness& t) {
         t.world.scenes().registerScene(1, "S", [&t](World& w, Scene&) {
           Object& o = w.createObject("hidden");
           // Must come before the recorder is added; on an active object the component would be
           // created without waiting for the activation below.
           o.setActive(false);
           t.add(o, "h");
         });
         t.world.scenes().loadSceneNow(1);
         // A whole frame passes while the object is inactive. Nothing may be logged, which is why
         // the expected list opens with the marker.
         t.world.step(1 / 60.f);
         t.events.push_back("--");
         for (Object* o : t.world.objects()) o->setActive(true);
         t.world.step(1 / 60.f);
       },
       {"--", "h.create", "h.enable", "h.start"}},
      {"activating an active object does nothing; each transition enables / disables",
       [](Harness& t) {
         Object& o = t.world.createObject("o");
         t.add(o, "o");
         t.world.step(1 / 60.f);
         o.setActive(true);
         o.setActive(false);
         // Repeating the current state must add no second "o.disable".
         o.setActive(false);
         o.setActive(true);
       },
       {"o.create", "o.enable", "o.start", "o.disable", "o.enable"}},
      {"a parent's deactivation disables the children",
       [](Harness& t) {
         Object& p = t.world.createObject("p");
         Object& c = t.world.createObject("c", &p);
         t.add(p, "p");
         t.add(c, "c");
         // Drops the creation and enable events of the setup, so the expected list begins with the
         // deactivation.
         t.take();
         p.setActive(false);
         p.setActive(true);
       },
       {"p.disable", "c.disable", "p.enable", "c.enable"}},
      {"frame order: first-active, physics step, per frame, after-update",
       [](Harness& t) {
         Object& o = t.world.createObject("o");
         t.add(o, "o", true);
         t.take();
         // Long enough for exactly one physics step, hence the single "o.fixed".
         t.world.step(0.02f);
       },
       {"o.start", "o.fixed", "o.update", "o.late"}},
      {"destroy is deferred to the end of the frame: disable then destroy",
       [](Harness& t) {
         Object& o = t.world.createObject("o");
         t.add(o, "o");
         t.world.step(1 / 60.f);
         t.take();
         t.world.destroy(o);
         // Pushed straight after destroy, so a callback made inside that call would show up ahead
         // of it.
         t.events.push_back("queued");
         t.world.step(1 / 60.f);
       },
       {"queued", "o.disable", "o.destroy"}},
      {"a disabled component is created but neither enabled nor started",
       [](Harness& t) {
         Object& o = t.world.createObject("o");
         o.setActive(false);
         Recorder& r = t.add(o, "o");
         // Switched off while the object is still inactive, so the activation that follows creates
         // the component but has to pass over its enable.
         r.setEnabled(false);
         o.setActive(true);
         t.world.step(1 / 60.f);
         t.events.push_back("--");
         r.setEnabled(true);
         t.world.step(1 / 60.f);
       },
       {"o.create", "--", "o.enable", "o.start"}},
      {"an enable that switches on another object: both activations complete, in order",
       [](Harness& t) {
         Object& p = t.world.createObject("p");
         Object& q = t.world.createObject("q");
         p.setActive(false);
         q.setActive(false);
         p.addComponent<Activator>("a").other = &q;
         t.add(p, "p2");
         // q carries no recorder, so its child shows when q's activation takes place. The child
         // sits under an inactive parent and is not created until then.
         t.add(t.world.createObject("q1", &q), "q1");
         // Both components of p are created first. Then a.enable switches q on, q1 is created and
         // enabled inside that call, and only afterwards does p2 get its enable.
         p.setActive(true);
       },
       {"a.create", "p2.create", "a.enable", "q1.create", "q1.enable", "p2.enable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built inside the loop, so the previous case's Harness is gone and its pointer cleared before
    // this one sets its own.
    Harness fresh;
    c.act(fresh);
    EXPECT_EQ(fresh.events, c.expected);
  }
}

TEST_F(LifecycleTest, EverySingletonOfASceneIsRegisteredBeforeAnyFirstActive) {
  world.scenes().registerScene(1, "S", [](World& w, Scene&) {
    // Made ahead of the manager on purpose: the reader sees the singleton only if the creation
    // calls of the whole scene come before the first start.
    auto& reader = w.createObject("reader").addComponent<Reader>();
    (void)reader;
    w.createObject("manager").addComponent<Registrar>();
  });
  world.scenes().loadSceneNow(1);
  world.step(1 / 60.f);
  auto* reader = world.find("reader")->getComponent<Reader>();
  EXPECT_TRUE(reader->sawIt);
}

TEST_F(LifecycleTest, RefsReadAbsentOnceTheTargetIsDestroyed) {
  Object& o = world.createObject("o");
  Recorder& r = add(o, "o");
  Ref<Object> objRef(&o);
  Ref<Recorder> compRef(&r);
  // Converted from the derived Ref, and it must read absent together with the one it came from.
  Ref<Component> baseRef = compRef;
  world.destroy(o);
  EXPECT_TRUE(objRef) << "still there until the end of the frame";
  world.step(1 / 60.f);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(world.find("o"), nullptr);

  Object& p = world.createObject("p");
  Recorder& alone = add(p, "p");
  Ref<Recorder> aloneRef(&alone);
  // Destroys the component alone; its object stays alive and merely stops listing it.
  world.destroy(alone);
  world.step(1 / 60.f);
  EXPECT_FALSE(aloneRef);
  EXPECT_EQ(p.getComponent<Recorder>(), nullptr);
  EXPECT_TRUE(Ref<Object>(&p));
}

TEST_F(LifecycleTest, InstantiateCopiesTheHierarchyAndRemapsInnerReferences) {
  struct Holder : Component {
    PRECINCT_COMPONENT(Holder)
   public:
    Ref<Object> wheel;
    Ref<Object> outside;
    int value = 0;
    void onCloned(const CloneMap& map) override {
      // The map knows the objects that were copied. wheel is among them and is switched to its
      // copy, while outside is not and keeps its target.
      map.remap(wheel);
      map.remap(outside);
    }
  };
  Object& other = world.createObject("other");
  Object& car = world.createObject("car");
  car.setTag("car");
  car.setLayer(5);
  car.transform().setPosition({1, 2, 3});
  Object& wheel = world.createObject("wheel", &car);
  auto& h = car.addComponent<Holder>();
  h.wheel = &wheel;
  h.outside = &other;
  h.value = 7;
  // Deactivated before copying, so the test also shows that the copy takes over the inactive
  // state.
  car.setActive(false);

  Object& copy = world.instantiate(car);
  auto* hc = copy.getComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_NE(&copy, &car);
  EXPECT_EQ(copy.tag(), "car");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(hc->value, 7);
  ASSERT_EQ(copy.children().size(), 1u);
  EXPECT_EQ(hc->wheel.get(), copy.children()[0]) << "inner reference points into the copy";
  EXPECT_EQ(hc->outside.get(), &other) << "outer reference is kept";
}

TEST_F(LifecycleTest, ComponentsAddedAtRunTimeAreCreatedAtOnceAndStartNextFrame) {
  Object& o = world.createObject("o");
  // Moves the world past its first frame, so the component joins a running world and not a scene
  // being built.
  world.step(1 / 60.f);
  add(o, "late", true);
  EXPECT_EQ(take(), (Events{"late.create", "late.enable"}));
  world.step(0.001f);  // too short for a physics step
  // Start comes in the same step as the first update and ahead of it; the list has no "late.fixed"
  // because the step was so short.
  EXPECT_EQ(take(), (Events{"late.start", "late.update", "late.late"}));
}

}  // namespace
