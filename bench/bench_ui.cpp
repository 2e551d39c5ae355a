// The UI layer's cost on a screen of 200 elements (twenty list rows of ten): one layout pass after a
// label changed, one pass over a screen where nothing changed, one draw into the headless surface
// (mostly SDL's software rasteriser), the same draw handed to a renderer that only counts (the UI's
// own share of an unchanged screen's frame: text layout and placement), and one pointer ray-cast
// through the whole tree.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "platform/render/headless_surface.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using namespace ka;

RectTransform& Child(GameObject& parent, const std::string& name, Vector2 size) {
  auto& rt = static_cast<RectTransform&>(parent.CreateChildAs<RectTransform>(name).transform());
  rt.SetSizeDelta(size);
  return rt;
}

Text& Label(GameObject& parent, const std::string& text, float width) {
  RectTransform& rt = Child(parent, "Text", {width, 14});
  Text& t = rt.gameObject().AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(9);
  t.SetAlignment(TextAnchor::MiddleLeft);
  rt.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(width);
  return t;
}

// Twenty rows of ten elements: row, icon, title, value, progress, button, caption, badge, its
// text, and a toggle.
struct Screen200 {
  Engine engine;
  GameObject* canvas = nullptr;
  Text* firstTitle = nullptr;
  int elements = 0;

  Screen200() {
    ka::Screen::SetSize(1280, 720);
    Scene& scene = engine.scenes().CreateScene("Bench");
    canvas = &scene.CreateObjectAs<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto& scaler = canvas->AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({320, 480});
    scaler.SetMatchWidthOrHeight(0.5f);
    RectTransform& list = Child(*canvas, "List", {500, 290});
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(1);
    for (int i = 0; i < 20; ++i) {
      RectTransform& row = Child(list.gameObject(), "Row " + std::to_string(i), {});
      row.gameObject().AddComponent<Image>().SetColor({0.2f, 0.2f, 0.3f, 1});
      auto& line = row.gameObject().AddComponent<HorizontalLayoutGroup>();
      line.SetSpacing(4);
      line.SetChildForceExpandWidth(false);
      line.SetChildControlWidth(false);  // each keeps its own width
      row.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(13);
      Child(row.gameObject(), "Icon", {12, 12}).gameObject().AddComponent<Image>();
      Text& title = Label(row.gameObject(), "Mission " + std::to_string(i + 1) + ": kick 50 enemies", 150);
      if (!firstTitle) firstTitle = &title;
      Label(row.gameObject(), "<#FFD700FF>" + std::to_string(i * 7) + "</color>/50", 40);
      Image& bar = Child(row.gameObject(), "Progress", {60, 8}).gameObject().AddComponent<Image>();
      bar.SetType(Image::Type::Filled);
      bar.SetFillMethod(Image::FillMethod::Horizontal);
      bar.SetFillAmount(static_cast<float>(i) / 20.0f);
      RectTransform& button = Child(row.gameObject(), "Claim", {60, 12});
      button.gameObject().AddComponent<Image>().SetColor({0.2f, 0.6f, 0.9f, 1});
      button.gameObject().AddComponent<Button>();
      Label(button.gameObject(), "<b>Claim</b>", 60);
      RectTransform& badge = Child(row.gameObject(), "Badge", {20, 12});
      badge.gameObject().AddComponent<Image>().SetColor({0.9f, 0.3f, 0.3f, 1});
      Label(badge.gameObject(), "!", 20);
      RectTransform& toggle = Child(row.gameObject(), "Toggle", {12, 12});
      toggle.gameObject().AddComponent<Image>();
      toggle.gameObject().AddComponent<Toggle>();
      elements += 10;
    }
    Canvas::ForceUpdateCanvases();
  }
};

// Time per pass is printed in microseconds; heap allocations per pass beside it.
void Report(benchmark::State& state, std::uint64_t allocsBefore) {
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(ka::bench::AllocationCount() - allocsBefore) / n;
}

// A label's text changes, so the whole canvas lays out again (texts kept, as the game does).
void BM_UILayout200(benchmark::State& state) {
  Screen200 screen;
  state.counters["elements"] = screen.elements;
  const std::string texts[2] = {"Mission 1: kick 50 enemies", "Mission 1: kick 60 enemies"};
  int next = 1;
  const auto before = ka::bench::AllocationCount();
  for (auto _ : state) {
    screen.firstTitle->SetText(texts[next]);
    next ^= 1;
    Canvas::ForceUpdateCanvases();
  }
  Report(state, before);
}
BENCHMARK(BM_UILayout200)->Unit(benchmark::kMicrosecond);

// Nothing changed since the last pass: the pass sizes the root and lays out nothing.
void BM_UIPassUnchanged200(benchmark::State& state) {
  Screen200 screen;
  Canvas::ForceUpdateCanvases();  // the first pass's own changes settle in the second
  const auto before = ka::bench::AllocationCount();
  for (auto _ : state) Canvas::ForceUpdateCanvases();
  Report(state, before);
}
BENCHMARK(BM_UIPassUnchanged200)->Unit(benchmark::kMicrosecond);

void BM_UIDraw200(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Screen200 screen;
  auto surface = HeadlessSurface::Create(1280, 720);
  if (!surface) {
    state.SkipWithError("no headless surface");
    return;
  }
  Renderer& r = surface->renderer();
  r.BeginFrame(Color::black());
  Canvas::DrawScreenSpace(r);  // texts and textures made once, outside the measurement
  r.EndFrame();
  const auto before = ka::bench::AllocationCount();
  for (auto _ : state) {
    r.BeginFrame(Color::black());
    Canvas::DrawScreenSpace(r);
    r.EndFrame();
  }
  Report(state, before);
  Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_UIDraw200)->Unit(benchmark::kMicrosecond);

// A renderer that only counts what it is asked to draw: the UI's own share of a draw.
class CountingRenderer : public Renderer {
 public:
  PixelSize ScreenSize() const override { return {1280, 720}; }
  void BeginFrame(Color) override { calls = texts = 0; }
  void EndFrame() override {}
  bool ReadPixels(PixelBuffer&) override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }
  void DrawTexture(const TexturedQuad&) override { ++calls; }
  void DrawRect(const ColoredQuad&) override { ++calls; }
  void DrawFilled(const FilledQuad&) override { ++calls; }
  void DrawText(const TextRun&) override { ++calls; ++texts; }
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  TextureHandle LoadTexture(std::string_view, int, int) override { return kNoTexture; }
  TextureHandle LoadTextureFromMemory(std::span<const std::uint8_t>, std::string_view) override { return kNoTexture; }
  PixelSize TextureSize(TextureHandle) const override { return {}; }
  PixelSize ImageSize(std::string_view) override { return {}; }
  void ReleaseTexture(TextureHandle) override {}
  Vector2 MeasureText(const FontStyle& f, std::string_view t) override {
    return {0.55f * f.size * static_cast<float>(t.size()), 1.17f * f.size};
  }
  FontMetrics Metrics(const FontStyle& f) override { return {0.93f * f.size, 0.24f * f.size, 1.17f * f.size}; }
  int calls = 0;
  int texts = 0;
};

void BM_UIDrawSubmission200(benchmark::State& state) {
  Screen200 screen;
  CountingRenderer r;
  Renderer::SetCurrent(&r);
  Canvas::DrawScreenSpace(r);
  const auto before = ka::bench::AllocationCount();
  for (auto _ : state) {
    r.BeginFrame(Color::black());
    Canvas::DrawScreenSpace(r);
  }
  Report(state, before);
  state.counters["draw_calls"] = r.calls;
  state.counters["text_runs"] = r.texts;
  Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_UIDrawSubmission200)->Unit(benchmark::kMicrosecond);

void BM_UIRaycast200(benchmark::State& state) {
  Screen200 screen;
  // A point on the last row's toggle, so the walk passes every element.
  const Vector2 point = screen.canvas->Find("List/Row 19/Toggle")->transform().position();
  if (Canvas::RaycastAll(point).empty()) state.SkipWithError("the ray missed");
  const auto before = ka::bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(Canvas::RaycastAll(point));
  Report(state, before);
}
BENCHMARK(BM_UIRaycast200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
