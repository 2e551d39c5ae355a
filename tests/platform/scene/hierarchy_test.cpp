/*
 * Exercises the object tree and what rests on it: sibling order, parent and child transforms,
 * component lookup, scene changes, prefabs and singletons. Tests build small trees in the
 * fixture's scene, named Test, and compare names, pointers and coordinates. Timing matters in
 * several: LoadScene and DestroyImmediate are checked right after the call, while LoadSceneAsync
 * and a rejected singleton need Step to move on. Weak references watch the objects that are
 * expected to die.
 */
#include <cmath>

#include "testkit/engine_fixture.h"

namespace ka {
namespace {

class HierarchyTest : public test::EngineFixture {};

// Joins the children's names in sibling order, so one string compare checks the whole order;
// one-letter names keep that unambiguous.
std::string Names(const GameObject& parent) {
  std::string s;
  for (int i = 0; i < parent.childCount(); ++i) s += parent.GetChild(i).name();
  return s;
}

TEST_F(HierarchyTest, SiblingOrderOperations) {
  GameObject& p = scene().CreateObject("P");
  for (const char* n : {"a", "b", "c", "d"}) p.CreateChild(n);
  EXPECT_EQ(Names(p), "abcd");
  p.GetChild(3).SetAsFirstSibling();
  EXPECT_EQ(Names(p), "dabc");
  p.GetChild(0).SetAsLastSibling();
  EXPECT_EQ(Names(p), "abcd");
  // The index counts after the child is taken out: removing a leaves bcd, and going in at 2 gives
  // bcad.
  p.GetChild(0).SetSiblingIndex(2);
  EXPECT_EQ(Names(p), "bcad");
  p.GetChild(1).SetSiblingIndex(99);  // clamped to the last place
  EXPECT_EQ(Names(p), "badc");
  EXPECT_EQ(p.GetChild(2).GetSiblingIndex(), 2);
  EXPECT_EQ(p.Find("c")->GetSiblingIndex(), 3);
}

TEST_F(HierarchyTest, ReparentKeepsWorldPositionOrLocalLayout) {
  GameObject& a = scene().CreateObject("A");
  a.transform().SetLocalPosition({10, 0, 0});
  a.transform().SetLocalScale({2, 2, 1});
  GameObject& b = scene().CreateObject("B");
  b.transform().SetLocalPosition({4, 2, 0});

  // The world position stays, so the local one is worked back through A: (4 - 10) / 2 = -3, and
  // the scale is 1 / 2 = 0.5.
  b.SetParent(&a, true);
  EXPECT_NEAR(b.transform().position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(b.transform().localPosition().x, -3.0f, 1e-5f);
  EXPECT_NEAR(b.transform().localScale().x, 0.5f, 1e-5f);

  GameObject& c = scene().CreateObject("C");
  c.transform().SetLocalPosition({1, 1, 0});
  // Here the local values stay and the world position moves: 10 + 2 * 1 = 12.
  c.SetParent(&a, false);
  EXPECT_EQ(c.transform().localPosition(), (Vector3{1, 1, 0}));
  EXPECT_NEAR(c.transform().position().x, 12.0f, 1e-5f);
  EXPECT_EQ(scene().rootCount(), 1);
}

TEST_F(HierarchyTest, RotatedParentMapsPoints) {
  GameObject& a = scene().CreateObject("A");
  a.transform().SetLocalRotation(90.0f);
  GameObject& b = a.CreateChild("B");
  b.transform().SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(b.transform().position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(b.transform().position().y, 1.0f, 1e-5f);
  // Setting a world position undoes the parent's quarter turn: (-2, 0) becomes (0, 2) locally.
  b.transform().SetPosition({-2, 0, 0});
  EXPECT_NEAR(b.transform().localPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(b.transform().rotation(), 90.0f, 1e-5f);
}

struct Tag : Component {
  int id = 0;
};

TEST_F(HierarchyTest, ComponentLookupInChildrenAndParents) {
  GameObject& root = scene().CreateObject("Root");
  GameObject& a = root.CreateChild("A");
  GameObject& b = root.CreateChild("B");
  GameObject& a1 = a.CreateChild("A1");
  a1.AddComponent<Tag>().id = 1;
  b.AddComponent<Tag>().id = 2;
  // Added last but expected first: the ids show that the result follows the tree, not the order of
  // adding.
  a.AddComponent<Tag>().id = 0;
  auto all = root.GetComponentsInChildren<Tag>();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->id, 0);  // hierarchy order: A, A1, B
  EXPECT_EQ(all[1]->id, 1);
  EXPECT_EQ(all[2]->id, 2);
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Tag>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Tag>(true).size(), 3u);
  // The search starts at the object itself, so A1's own tag is found before A's.
  EXPECT_EQ(a1.GetComponentInParent<Tag>()->id, 1);
  EXPECT_EQ(a1.transform().GetComponentInParent<Transform>(), &a1.transform());
  EXPECT_EQ(engine().scenes().FindObjectsOfType<Tag>(true).size(), 3u);
  EXPECT_EQ(scene().Find("Root/A/A1"), &a1);
}

TEST_F(HierarchyTest, SurvivorsStayAcrossSceneChanges) {
  GameObject& keep = scene().CreateObject("Keep");
  scene().CreateObject("Lose");
  Weak<GameObject> lose(scene().Find("Lose"));
  // Has to come before the load, which destroys what is left in the old scene.
  engine().scenes().DontDestroyOnLoad(keep);
  SceneBuilder b;
  b.steps.push_back([](Scene& s) { s.CreateObject("New"); });
  engine().scenes().RegisterScene("Next", std::move(b));
  engine().scenes().LoadScene("Next");
  EXPECT_EQ(lose.get(), nullptr);
  EXPECT_EQ(engine().scenes().persistent().Find("Keep"), &keep);
  EXPECT_TRUE(keep.activeInHierarchy());
}

TEST_F(HierarchyTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  int built = 0;
  SceneBuilder b;
  for (int i = 0; i < 3; ++i) b.steps.push_back([&](Scene& s) { s.CreateObject("Step" + std::to_string(++built)); });
  engine().scenes().RegisterScene("Game", std::move(b));
  AsyncOperation* op = engine().scenes().LoadSceneAsync("Game");
  op->allowSceneActivation = false;
  Step(1);
  EXPECT_EQ(built, 1);  // one step a frame
  EXPECT_LT(op->progress(), 0.9f);
  // Five frames are more than the two remaining steps need; the load then waits with the old scene
  // still active.
  Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "Test");
  op->allowSceneActivation = true;
  Step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "Game");
  Step(3);
  EXPECT_EQ(built, 3);  // activated once, never rebuilt
}

TEST_F(HierarchyTest, PrefabCopiesAreBuiltFreshAndWakeWhenComplete) {
  struct Probe : Component {
    int childrenSeenOnAwake = -1;
    void Awake() override { childrenSeenOnAwake = gameObject().childCount(); }
  };
  Prefabs::Register("Thing", [](GameObject& root) {
    // Probe is added before Part, so a count of 1 shows that Awake waits until the whole builder
    // has run.
    root.AddComponent<Probe>();
    root.CreateChild("Part");
  });
  GameObject* a = Prefabs::Instantiate("Thing");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetComponent<Probe>()->childrenSeenOnAwake, 1);
  GameObject* b = Instantiate(*a, Vector3{3, 0, 0});
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->prefabName(), "Thing");
  EXPECT_EQ(b->transform().position().x, 3.0f);
  GameObject& plain = scene().CreateObject("Plain");
  Log::SetEcho(false);
  EXPECT_EQ(Instantiate(plain), nullptr);
  Log::SetEcho(true);
  // The registry is static, so Thing would otherwise stay registered after this test.
  Prefabs::Clear();
}

}  // namespace
}  // namespace ka

#include "platform/scene/singleton.h"

namespace ka {
namespace {

struct Solo : Component {
  static Solo* Instance;
  void Awake() override { ClaimInstance(this, Instance); }
  // Runs for the refused newcomer too, so ReleaseInstance has to leave Instance alone unless this
  // object holds it.
  ~Solo() override { ReleaseInstance(this, Instance); }
};
Solo* Solo::Instance = nullptr;

TEST_F(HierarchyTest, SingletonKeepsTheFirstAndClearsOnDestroy) {
  GameObject& a = scene().CreateObject("A");
  // Awake runs inside AddComponent here: Instance is set with no step in between.
  Solo& first = a.AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance, &first);
  GameObject& b = scene().CreateObject("B");
  b.AddComponent<Solo>();
  Weak<GameObject> second(&b);
  Step(1);
  EXPECT_EQ(second.get(), nullptr);  // the newcomer removed itself
  EXPECT_EQ(Solo::Instance, &first);
  // Claiming also moved A to the persistent scene, out of reach of scene changes.
  EXPECT_EQ(a.scene(), &engine().scenes().persistent());
  DestroyImmediate(&a);
  EXPECT_EQ(Solo::Instance, nullptr);
}

}  // namespace
}  // namespace ka
