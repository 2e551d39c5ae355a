#include "platform/render/render_system.h"

#include <functional>

#include "platform/render/sdl_renderer.h"
#include "platform/scene/scene.h"
#include "render_fixture.h"

namespace ka::test {
namespace {

class RenderSystemTest : public RenderFixture {
 protected:
  static RenderSystem::DrawLayer Fill(Color c) {
    return [c](Renderer& r) {
      ColoredQuad q;
      q.dest = QuadPlacement::FromRect({0, 0, kWidth, kHeight});
      q.color = c;
      r.DrawRect(q);
    };
  }
};

TEST_F(RenderSystemTest, LayersDrawInOrderOverTheWorld) {
  Sprite* red = Sprite::Load(SolidSvg("red.svg", "#ff0000"), 64.0f);
  AddSprite("Red", red, {0, 0, 0}, 1000);  // a high sorting order stays inside the world layer
  std::vector<std::string> order;
  const auto ui = render->AddLayer(RenderSystem::kUILayer, "UI", [&, fill = Fill(Color::green())](Renderer& r) {
    order.push_back("UI");
    fill(r);
  });
  render->AddLayer(RenderSystem::kUILayer + 10, "Overlay", [&](Renderer&) { order.push_back("Overlay"); });
  render->AddLayer(RenderSystem::kUILayer, "UI 2", [&](Renderer&) { order.push_back("UI 2"); });
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 0, 255, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"UI", "UI 2", "Overlay"}));

  render->RemoveLayer(ui);
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 255, 0, 0));
}

TEST_F(RenderSystemTest, ALayerMayChangeTheLayersWhileTheyDraw) {
  std::vector<std::string> drawn;
  std::uint64_t self = 0;
  self = render->AddLayer(10, "Once", [&](Renderer&) {
    drawn.push_back("Once");
    render->RemoveLayer(self);
    render->AddLayer(5, "Early", [&](Renderer&) { drawn.push_back("Early"); });
  });
  render->AddLayer(20, "Late", [&](Renderer&) { drawn.push_back("Late"); });
  Step(1);
  EXPECT_EQ(drawn, (std::vector<std::string>{"Once", "Late"}));
  drawn.clear();
  Step(1);
  EXPECT_EQ(drawn, (std::vector<std::string>{"Early", "Late"}));
}

TEST_F(RenderSystemTest, APrewarmedSceneDrawsItsFirstFrameFromTexturesAlreadyMade) {
  // Built but not active, as a background load leaves it: a static backdrop larger than the screen
  // (rasterised only where it shows), a static wall, a moving sprite larger than the screen and a
  // small one, and a sprite under an object that is off.
  Scene loading("Loading");
  auto add = [&](GameObject& go, const std::string& svg, float pixelsPerUnit, int order, bool isStatic) {
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Load(svg, pixelsPerUnit));
    r.SetSortingOrder(order);
    r.SetStatic(isStatic);
  };
  add(loading.CreateObject("Backdrop"), SolidSvg("backdrop.svg", "#2040a0"), 2.0f, -10, true);
  GameObject& wall = loading.CreateObject("Wall");
  wall.transform().SetLocalPosition({3, 1, 0});
  add(wall, SolidSvg("wall.svg", "#ff000080"), 16.0f, -5, true);
  add(loading.CreateObject("Cloud"), SolidSvg("cloud.svg", "#ffffff40"), 3.0f, 0, false);
  GameObject& ball = loading.CreateObject("Ball");
  ball.transform().SetLocalPosition({-2, 0, 0});
  add(ball, SolidSvg("ball.svg", "#00ff00"), 64.0f, 1, false);
  GameObject& off = loading.CreateObject("Off");
  off.SetActive(false);
  add(off.CreateChild("Hidden"), SolidSvg("hidden.svg", "#ffff00"), 64.0f, 2, false);

  SdlRenderer& renderer = drawing.renderer();
  const int before = renderer.rasterisations();
  render->Prewarm(loading, *camera);
  EXPECT_EQ(renderer.rasterisations(), before + 4);  // not the hidden sprite's
  EXPECT_EQ(render->staticLayerDraws(), 1);

  loading.Activate();
  const int prewarmed = renderer.rasterisations();
  const PixelBuffer first = Frame();
  EXPECT_EQ(renderer.rasterisations(), prewarmed);
  EXPECT_EQ(render->staticLayerDraws(), 1);
  // What the prewarm made is what a frame drawn from scratch shows.
  for (const char* name : {"Backdrop", "Wall"}) loading.Find(name)->GetComponent<SpriteRenderer>()->SetStatic(false);
  EXPECT_EQ(Frame().rgba, first.rgba);
}

TEST_F(RenderSystemTest, StaticSpritesUnderTheRestAreCompositedOnlyWhenWhatTheyShowChanges) {
  Sprite* wall = Sprite::Load(SolidSvg("wall.svg", "#2040a0"), 16.0f);
  Sprite* glass = Sprite::Load(SolidSvg("glass.svg", "#ff000080"), 32.0f);
  Sprite* mover = Sprite::Load(SolidSvg("mover.svg", "#00ff00"), 64.0f);
  SpriteRenderer& back = AddSprite("Back", wall, {0, 0, 0}, -10);
  SpriteRenderer& front = AddSprite("Front", glass, {1, 0, 0}, -5);
  SpriteRenderer& moving = AddSprite("Moving", mover, {-2, 0, 0}, 0);
  // Static, but over a moving sprite: it cannot come from the layer under it.
  SpriteRenderer& over = AddSprite("Over", glass, {-2, 2, 0}, 5);
  for (SpriteRenderer* s : {&back, &front, &over}) s->SetStatic(true);

  const PixelBuffer first = Frame();
  EXPECT_EQ(render->staticLayerDraws(), 1);
  moving.transform().SetLocalPosition({-1.5f, 0, 0});
  const PixelBuffer moved = Frame();
  EXPECT_EQ(render->staticLayerDraws(), 1);
  EXPECT_NE(moved.rgba, first.rgba);

  // The same frame drawn sprite by sprite.
  for (SpriteRenderer* s : {&back, &front, &over}) s->SetStatic(false);
  EXPECT_EQ(Frame().rgba, moved.rgba);
  for (SpriteRenderer* s : {&back, &front, &over}) s->SetStatic(true);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  for (const Change& c : {Change{"static sprite tinted", [&] { front.SetColor({1, 1, 1, 0.5f}); }},
                          Change{"static sprite moved", [&] { back.transform().SetLocalPosition({0.5f, 0, 0}); }},
                          Change{"background changed", [&] { camera->SetBackgroundColor(Color::white()); }}}) {
    const int before = render->staticLayerDraws();
    c.make();
    const PixelBuffer composited = Frame();
    EXPECT_EQ(render->staticLayerDraws(), before + 1) << c.what;
    for (SpriteRenderer* s : {&back, &front, &over}) s->SetStatic(false);
    EXPECT_EQ(Frame().rgba, composited.rgba) << c.what;
    for (SpriteRenderer* s : {&back, &front, &over}) s->SetStatic(true);
  }

  // A camera shaking for a moment: the layer is copied shifted, not composited again, and the
  // shake's end puts it back as it was.
  const Vector3 home = camera->transform().localPosition();
  const int beforeShake = render->staticLayerDraws();
  const PixelBuffer still = Frame();
  for (float dx : {0.05f, -0.04f, 0.03f}) {
    camera->transform().SetLocalPosition(home + Vector3{dx, 0.02f, 0});
    Frame();
  }
  camera->transform().SetLocalPosition(home);
  EXPECT_EQ(Frame().rgba, still.rgba);
  EXPECT_EQ(render->staticLayerDraws(), beforeShake);

  // A camera that stays moved gets a layer of its own, the same as drawing sprite by sprite.
  camera->transform().SetLocalPosition(home + Vector3{0.05f, 0, 0});
  for (int i = 0; i <= RenderSystem::kMaxShiftedStaticFrames; ++i) Frame();
  EXPECT_EQ(render->staticLayerDraws(), beforeShake + 1);
  const PixelBuffer settled = Frame();
  for (SpriteRenderer* s : {&back, &front, &over}) s->SetStatic(false);
  EXPECT_EQ(Frame().rgba, settled.rgba);
}

TEST_F(RenderSystemTest, ClearsWithTheMainCameraBackground) {
  camera->SetBackgroundColor(Color::blue());
  EXPECT_TRUE(Near(PixelUp(Frame(), 5, 5), 0, 0, 255));
}

}  // namespace
}  // namespace ka::test
