/*
 * Steps a scene frame by frame through the engine fixture and checks which component hooks run, in
 * what order and in which frame. Recorder components append "tag.Hook" strings to one shared list,
 * which the fixture empties before a test and which tests empty again between phases, so that a
 * comparison covers only the latest calls. Small local components that destroy, spawn or throw
 * inside Update show what the engine does with changes made in the middle of a frame.
 */
#include <string>
#include <vector>

#include "testkit/engine_fixture.h"

namespace ka {
namespace {

// One list for all recorders, so that the interleaving of several objects can be compared; a list
// per component would lose that order.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "R") : _tag(std::move(tag)) {}
  void Awake() override { g_calls.push_back(_tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(_tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(_tag + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(_tag + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(_tag + ".Update"); }
  void OnDisable() override { g_calls.push_back(_tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(_tag + ".OnDestroy"); }

 private:
  std::string _tag;
};

class LifecycleTest : public test::EngineFixture {
 protected:
  // The list is a global and outlives a test, so leftovers of an earlier test would otherwise turn
  // up in the next comparison.
  LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartOnlyOnce) {
  // On an active object AddComponent has run Awake and OnEnable by the time it returns: no step
  // has been made when the next line compares. Start waits for the first frame.
  scene().CreateObject("A").AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
  g_calls.clear();
  Step(1, 0.02f);  // exactly one physics step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update"}));
  // Emptied so that the second frame can show that Start does not come back.
  g_calls.clear();
  Step(1, 0.01f);  // half a step: no FixedUpdate yet
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksUntilFirstActive) {
  GameObject& parent = scene().CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = parent.CreateChild("Child");
  // Added while the parent is off, so even Awake is held back, unlike on an active object. The
  // child's own flag stays true; only its state in the hierarchy is false.
  child.AddComponent<Recorder>();
  Step(3, 0.02f);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  // The held-back hooks run inside this call, without a step.
  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
  g_calls.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnDisable", "R.OnEnable"}));  // Awake once only
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameHooks) {
  auto& r = scene().CreateObject("A").AddComponent<Recorder>();
  r.SetEnabled(false);
  // Drops what adding and disabling the component recorded, leaving only the two frames to
  // compare.
  g_calls.clear();
  Step(2, 0.02f);
  EXPECT_TRUE(g_calls.empty());
  r.SetEnabled(true);
  // Start was not reached while the component was disabled, so it runs now: after the OnEnable
  // raised by SetEnabled and before the first FixedUpdate.
  Step(1, 0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update"}));
}

TEST_F(LifecycleTest, BuiltSceneWakesInItsCreationOrderAfterEverythingIsWired) {
  Scene& s = engine().scenes().persistent();  // any scene works; build a fresh one through a builder
  (void)s;
  // The build step captures this by reference and has run by the time LoadScene returns, as the
  // hooks are compared right after it.
  Recorder* first = nullptr;
  SceneBuilder b;
  b.steps.push_back([&](Scene& sc) {
    sc.CreateObject("One").AddComponent<Recorder>("One");
    first = &sc.CreateObject("Two").AddComponent<Recorder>("Two");
    sc.CreateObject("Three").AddComponent<Recorder>("Three");
    // Only Two is listed, so it wakes first; One and Three follow in the order they were created.
    // Waking inside AddComponent, as in a running scene, would have put One first.
    sc.SetCreationOrder({first});
  });
  engine().scenes().RegisterScene("Built", std::move(b));
  engine().scenes().LoadScene("Built");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Two.Awake", "Two.OnEnable", "One.Awake", "One.OnEnable",
                                               "Three.Awake", "Three.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  class Killer : public Component {
   public:
    GameObject* victim = nullptr;
    void Update() override {
      // Destroy only schedules the removal, so the victim's name can still be read on the next
      // line, within the same Update.
      Destroy(victim);
      stillThere = victim->name() == "Victim";
    }
    bool stillThere = false;
  };
  GameObject& victim = scene().CreateObject("Victim");
  victim.AddComponent<Recorder>();
  // The handle turns null once the object is gone. The plain reference must not be used after the
  // step below.
  Weak<GameObject> handle(&victim);
  auto& k = scene().CreateObject("Killer").AddComponent<Killer>();
  k.victim = &victim;
  g_calls.clear();
  Step(1, 0.001f);
  EXPECT_TRUE(k.stillThere);
  EXPECT_EQ(handle.get(), nullptr);
  // Only the last entry is compared, because the recorder also logs its ordinary hooks during this
  // frame.
  EXPECT_EQ(g_calls.back(), "R.OnDestroy");
  EXPECT_EQ(scene().Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, SpawningDuringUpdateIsSafeAndNewcomersStartNextFrame) {
  class Spawner : public Component {
   public:
    void Update() override {
      // Adds one object per frame, up to 50, while the scene's own Update pass is running.
      if (spawned < 50) {
        ++spawned;
        gameObject().scene()->CreateObject("Spawned").AddComponent<Recorder>("S");
      }
    }
    int spawned = 0;
  };
  scene().CreateObject("Spawner").AddComponent<Spawner>();
  Step(1, 0.001f);
  const auto updatesFirstFrame = std::count(g_calls.begin(), g_calls.end(), "S.Update");
  EXPECT_EQ(updatesFirstFrame, 0);
  g_calls.clear();
  // The recorder spawned in the first frame starts and updates now, while the one spawned in this
  // frame has to wait in turn. That makes each count 1, not 2.
  Step(1, 0.001f);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "S.Update"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "S.Start"), 1);
}

TEST_F(LifecycleTest, ThrowingHookIsReportedAndTheFrameGoesOn) {
  class Thrower : public Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  scene().CreateObject("Bad").AddComponent<Thrower>();
  scene().CreateObject("Good").AddComponent<Recorder>();
  // Echo is off just for the step that is meant to log an exception; the entries are still
  // collected, as the checks below read them.
  Log::SetEcho(false);
  Step(1, 0.001f);
  Log::SetEcho(true);
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "R.Update"), g_calls.end());
  // ASSERT rather than EXPECT, because the next line indexes the list.
  ASSERT_EQ(Logged(LogType::Exception).size(), 1u);
  EXPECT_EQ(Logged(LogType::Exception)[0], "boom");
  EXPECT_TRUE(LoggedContains("Thrower on 'Bad' in Update"));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
  class Pausable : public Component {
   public:
    void OnApplicationPause(bool p) override { seen.push_back(p); }
    std::vector<bool> seen;
  };
  auto& a = scene().CreateObject("A").AddComponent<Pausable>();
  GameObject& off = scene().CreateObject("Off");
  auto& b = off.AddComponent<Pausable>();
  // Turned off after its component was added, so being off at the time of the pause is what
  // counts.
  off.SetActive(false);
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  EXPECT_EQ(a.seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(b.seen.empty());
}

}  // namespace
}  // namespace ka
