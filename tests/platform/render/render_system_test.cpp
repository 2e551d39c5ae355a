#include "platform/render/render_system.h"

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

TEST_F(RenderSystemTest, ClearsWithTheMainCameraBackground) {
  camera->SetBackgroundColor(Color::blue());
  EXPECT_TRUE(Near(PixelUp(Frame(), 5, 5), 0, 0, 255));
}

}  // namespace
}  // namespace ka::test
