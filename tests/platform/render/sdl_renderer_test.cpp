#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/font_folder.h"
#include "platform/render/headless_surface.h"
#include "render_fixture.h"

namespace ka::test {
namespace {

// Draw calls straight on the headless surface, no engine.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = HeadlessSurface::Create(100, 100);
    ASSERT_NE(surface, nullptr);
    r = &surface->renderer();
    r->BeginFrame(Color::black());
  }
  PixelBuffer Read() {
    PixelBuffer img;
    EXPECT_TRUE(r->ReadPixels(img));
    return img;
  }
  // Which of the four quadrants of the 100x100 screen are lit (tl, tr, bl, br by y up).
  std::string Quadrants(const PixelBuffer& img) {
    std::string s;
    for (auto [x, y] : {std::pair{25, 75}, {75, 75}, {25, 25}, {75, 25}}) s += PixelUp(img, x, y)[0] > 128 ? '#' : '.';
    return s;
  }
  std::unique_ptr<HeadlessSurface> surface;
  SdlRenderer* r = nullptr;
};

TEST_F(SdlRendererTest, ColoredQuadsUseBottomLeftOriginAndTurnAboutTheirPivot) {
  ColoredQuad q;
  q.dest = QuadPlacement::FromRect({0, 0, 50, 50});
  q.color = Color::red();
  r->DrawRect(q);
  EXPECT_EQ(Quadrants(Read()), "..#.");

  r->BeginFrame(Color::black());
  // A bar from the centre to the right edge, turned a quarter counter-clockwise: it points up.
  q.dest = QuadPlacement{{50, 50}, {50, 10}, {0.0f, 0.5f}, 90.0f};
  r->DrawRect(q);
  const PixelBuffer img = Read();
  EXPECT_TRUE(Near(PixelUp(img, 50, 80), 255, 0, 0));
  EXPECT_TRUE(Near(PixelUp(img, 80, 50), 0, 0, 0));
}

TEST_F(SdlRendererTest, FilledQuadsCoverTheFilledShare) {
  struct Case {
    FilledQuad::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    const char* lit;  // tl tr bl br
  } cases[] = {
      {FilledQuad::FillMethod::Horizontal, 0, true, 0.5f, "#.#."},
      {FilledQuad::FillMethod::Horizontal, 1, true, 0.5f, ".#.#"},
      {FilledQuad::FillMethod::Vertical, 0, true, 0.5f, "..##"},
      {FilledQuad::FillMethod::Vertical, 1, true, 0.5f, "##.."},
      {FilledQuad::FillMethod::Radial360, 2, true, 0.25f, ".#.."},   // from the top, clockwise
      {FilledQuad::FillMethod::Radial360, 2, false, 0.25f, "#..."},  // from the top, the other way
      {FilledQuad::FillMethod::Radial360, 0, true, 0.5f, "#.#."},    // from the bottom, half way round
      {FilledQuad::FillMethod::Radial360, 0, true, 1.0f, "####"},
      {FilledQuad::FillMethod::Horizontal, 0, true, 0.0f, "...."},
      {FilledQuad::FillMethod::Horizontal, 0, true, 7.0f, "####"},  // clamped
  };
  for (const Case& c : cases) {
    r->BeginFrame(Color::black());
    FilledQuad f;
    f.quad.dest = QuadPlacement::FromRect({0, 0, 100, 100});
    f.quad.tint = Color::red();
    f.fillMethod = c.method;
    f.fillOrigin = c.origin;
    f.fillClockwise = c.clockwise;
    f.fillAmount = c.amount;
    r->DrawFilled(f);
    EXPECT_EQ(Quadrants(Read()), c.lit) << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
}

TEST_F(SdlRendererTest, ClipRectanglesNestAndPop) {
  ColoredQuad full;
  full.dest = QuadPlacement::FromRect({0, 0, 100, 100});
  full.color = Color::red();
  r->PushClipRect({0, 0, 100, 50});  // the bottom half
  r->PushClipRect({50, 0, 50, 100});  // and the right half of that
  r->DrawRect(full);
  EXPECT_EQ(Quadrants(Read()), "...#");
  r->PopClipRect();
  r->DrawRect(full);
  EXPECT_EQ(Quadrants(Read()), "..##");
  r->PopClipRect();
  r->PushClipRect({200, 200, 10, 10});  // off screen: nothing at all
  r->BeginFrame(Color::black());
  r->PushClipRect({200, 200, 10, 10});
  r->DrawRect(full);
  EXPECT_EQ(Quadrants(Read()), "....");
  r->PopClipRect();
  r->DrawRect(full);
  EXPECT_EQ(Quadrants(Read()), "####");
}

TEST_F(SdlRendererTest, TextIsMeasuredAndDrawnInItsBox) {
  FontStyle font;
  font.size = 20;
  const Vector2 a = r->MeasureText(font, "Kick");
  const Vector2 b = r->MeasureText(font, "Kick Arena");
  EXPECT_GT(a.x, 10.0f);
  EXPECT_GT(b.x, a.x);
  FontStyle bold = font;
  bold.bold = true;
  EXPECT_GT(r->MeasureText(bold, "Kick Arena").x, b.x);
  const FontMetrics m = r->Metrics(font);
  EXPECT_GT(m.ascent, 0.0f);
  EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1.0f);
  EXPECT_NEAR(r->MeasureText(font, "").y, a.y, 1.0f);

  TextRun run;
  run.text = "MMMM";
  run.font = font;
  run.color = Color::green();
  run.position = {0, 100};  // top-left of the screen
  r->DrawText(run);
  PixelBuffer img = Read();
  auto greenIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += PixelUp(img, x, y)[1] > 128;
    return n;
  };
  EXPECT_GT(greenIn(0, 100 - static_cast<int>(a.y), 60, 100), 20);
  EXPECT_EQ(greenIn(0, 0, 100, 60), 0);

  // The same run scaled by 2 about the screen's top-left reaches twice as far down.
  r->BeginFrame(Color::black());
  run.pivot = {0, 100};
  run.scale = 2.0f;
  r->DrawText(run);
  img = Read();
  EXPECT_GT(greenIn(0, 100 - 2 * static_cast<int>(a.y), 100, 100 - static_cast<int>(a.y)), 20);
}

// The text is drawn in the font the build ships beside the game, never in a system font: with the
// shipped folder empty there is no text and one clear error, not a silent fallback.
TEST_F(SdlRendererTest, TextComesFromTheFontShippedWithTheGame) {
  for (const char* file : {"Quicksand-Medium.ttf", "Quicksand-Bold.ttf", "LICENSE-Quicksand.txt"})
    EXPECT_TRUE(std::filesystem::is_regular_file(FontFolder() + "/" + file)) << file;

  const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "no_fonts";
  std::filesystem::create_directories(empty);
  const std::string shipped = FontFolder();
  setenv("KA_FONT_DIR", empty.c_str(), 1);
  std::vector<std::string> errors;
  const auto listener = Log::AddListener([&](const LogMessage& m) {
    if (m.type == LogType::Error) errors.push_back(m.message);
  });
  {
    auto bare = HeadlessSurface::Create(50, 50);
    ASSERT_NE(bare, nullptr);
    FontStyle font;
    EXPECT_EQ(bare->renderer().MeasureText(font, "Kick").x, 0.0f);
    font.size = 30;
    EXPECT_EQ(bare->renderer().MeasureText(font, "Kick").x, 0.0f);
  }
  Log::RemoveListener(listener);
  setenv("KA_FONT_DIR", shipped.c_str(), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(empty.string() + "/Quicksand-Medium.ttf"), std::string::npos) << errors[0];
}

TEST_F(SdlRendererTest, TexturesComeFromMemoryAndReleasedHandlesGoStale) {
  // A 2x1 PNG: one red pixel, one blue, written by SDL_image itself.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ABGR8888);
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::copy(std::begin(pixels), std::end(pixels), px);
  const std::string path = (std::filesystem::temp_directory_path() / "ka_render_two.png").string();
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(path);

  const TextureHandle t = r->LoadTextureFromMemory(bytes, "two");
  ASSERT_NE(t, kNoTexture);
  EXPECT_EQ(r->TextureSize(t), (PixelSize{2, 1}));
  EXPECT_EQ(r->LoadTextureFromMemory({}, "two"), t);  // cached by key
  TexturedQuad q;
  q.texture = t;
  q.source = {1, 0, 1, 1};  // the blue pixel only
  q.dest = QuadPlacement::FromRect({0, 0, 100, 100});
  r->DrawTexture(q);
  EXPECT_TRUE(Near(PixelUp(Read(), 10, 10), 0, 0, 255));

  const std::size_t before = r->textureCount();
  r->ReleaseTexture(t);
  EXPECT_EQ(r->textureCount(), before - 1);
  EXPECT_EQ(r->TextureSize(t), (PixelSize{}));
  EXPECT_EQ(r->LoadTextureFromMemory({}, "two"), kNoTexture);
  const TextureHandle again = r->LoadTextureFromMemory(bytes, "again");
  EXPECT_NE(again, t);  // the slot is reused, the old handle stays dead
  EXPECT_EQ(r->TextureSize(t), (PixelSize{}));
  EXPECT_EQ(r->LoadTextureFromMemory(std::span<const std::uint8_t>(bytes.data(), 10), "cut"), kNoTexture);
}

// Writes `svg` to a temporary file and returns its path.
std::string TempSvg(const std::string& name, const std::string& svg) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("ka_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name);
  std::ofstream(path) << svg;
  return path.string();
}

TEST_F(SdlRendererTest, PicturesLargerThanTheScreenMatchTheWholePictureWhereverTheyAreCut) {
  // Gradient, round edges and a thin line: anything misplaced by a pixel shows.
  const std::string path = TempSvg("big.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 600 600">
    <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#204080"/><stop offset="1" stop-color="#f0c020"/></linearGradient></defs>
    <rect width="600" height="600" fill="url(#g)"/>
    <circle cx="300" cy="300" r="171" fill="#e03030"/>
    <rect x="101" y="0" width="3" height="600" fill="#ffffff"/></svg>)svg");
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, 300, 300);
  SDL_RWclose(rw);
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(whole->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888));
  const TextureHandle t = r->LoadTexture(path);
  EXPECT_EQ(r->TextureSize(t), (PixelSize{300, 300}));

  // The quad's bottom-left corner, screen pixels; every spot shows a different part of the picture.
  for (auto [left, bottom] : std::initializer_list<std::pair<int, int>>{{-120, -90}, {-10, -150}, {-200, -200}, {-5, -5}}) {
    r->BeginFrame(Color::black());
    TexturedQuad q;
    q.texture = t;
    q.dest = QuadPlacement::FromRect({static_cast<float>(left), static_cast<float>(bottom), 300, 300});
    r->DrawTexture(q);
    const PixelBuffer img = Read();
    const int top = 100 - (bottom + 300);  // the picture's top row on the screen, counted from the top
    int worst = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const int px = x - left, py = y - top;
        if (px < 0 || py < 0 || px >= 300 || py >= 300) continue;
        const auto* want = static_cast<const std::uint8_t*>(whole->pixels) + py * whole->pitch + px * 4;
        const auto got = img.At(x, y);
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[c]));
      }
    }
    EXPECT_LE(worst, 2) << "quad at " << left << "," << bottom;
  }
  SDL_FreeSurface(whole);

  // Mirrored, it needs the whole picture: the white line comes out on the right.
  r->BeginFrame(Color::black());
  TexturedQuad q;
  q.texture = t;
  q.flipX = true;
  q.dest = QuadPlacement::FromRect({-200, -100, 300, 300});
  r->DrawTexture(q);
  EXPECT_TRUE(Near(PixelUp(Read(), 100 - 52, 50), 255, 255, 255, 30));
  std::filesystem::remove(path);
}

TEST_F(SdlRendererTest, StretchedQuadsCutAtTheScreenEdgeShowTheRightPart) {
  const std::string path = TempSvg("quads.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
    <rect width="32" height="32" fill="#ff0000"/><rect x="32" width="32" height="32" fill="#0000ff"/>
    <rect y="32" width="32" height="32" fill="#00ff00"/><rect x="32" y="32" width="32" height="32" fill="#ffffff"/></svg>)");
  const TextureHandle t = r->LoadTexture(path);
  ASSERT_EQ(r->TextureSize(t), (PixelSize{64, 64}));
  TexturedQuad q;
  q.texture = t;
  q.dest = QuadPlacement::FromRect({-100, -20, 200, 140});  // left half and both ends off the screen
  r->DrawTexture(q);
  const PixelBuffer img = Read();
  // Only the picture's right half shows: blue above, white below, up to the screen's left edge.
  for (int x : {2, 50, 97}) {
    EXPECT_TRUE(Near(PixelUp(img, x, 80), 0, 0, 255)) << x;
    EXPECT_TRUE(Near(PixelUp(img, x, 20), 255, 255, 255)) << x;
  }
  EXPECT_TRUE(Near(PixelUp(img, 50, 55), 0, 0, 255));  // the middle of the quad is at y 50
  EXPECT_TRUE(Near(PixelUp(img, 50, 45), 255, 255, 255));
  std::filesystem::remove(path);
}

TEST_F(SdlRendererTest, MirroredPicturesShowTheMirroredPartWhereverTheyAreCut) {
  // Quadrants as the file has them, top row first: red, blue; green, white.
  const std::string path = TempSvg("mirror.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
    <rect width="32" height="32" fill="#ff0000"/><rect x="32" width="32" height="32" fill="#0000ff"/>
    <rect y="32" width="32" height="32" fill="#00ff00"/><rect x="32" y="32" width="32" height="32" fill="#ffffff"/></svg>)");
  const TextureHandle t = r->LoadTexture(path);
  ASSERT_EQ(r->TextureSize(t), (PixelSize{64, 64}));
  using Rgb = std::array<int, 3>;
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, white{255, 255, 255};
  struct Case {
    bool flipX, flipY;
    float left;        // the quad's left edge; -32: its left half is off the screen
    Rgb top, bottom;   // what shows at the screen's x 10, in the quad's upper and lower half
  };
  for (const Case& c : {Case{false, false, -32, blue, white}, Case{true, false, -32, red, green},
                        Case{false, true, -32, white, blue}, Case{true, true, -32, green, red},
                        Case{true, false, 0, blue, white}, Case{true, true, 0, white, blue}}) {
    r->BeginFrame(Color::black());
    TexturedQuad q;
    q.texture = t;
    q.flipX = c.flipX;
    q.flipY = c.flipY;
    q.dest = QuadPlacement::FromRect({c.left, 20, 64, 64});
    r->DrawTexture(q);
    const PixelBuffer img = Read();
    const auto top = PixelUp(img, 10, 70), bottom = PixelUp(img, 10, 30);
    EXPECT_TRUE(Near(top, c.top[0], c.top[1], c.top[2])) << c.flipX << c.flipY << " at " << c.left;
    EXPECT_TRUE(Near(bottom, c.bottom[0], c.bottom[1], c.bottom[2])) << c.flipX << c.flipY << " at " << c.left;
  }
  // Part of the picture (a sprite of a sheet): its columns 16..64, red then blue, mirrored to blue
  // then red; the middle of the quad is blue, whole or cut at the screen's edge.
  for (float left : {0.0f, -16.0f}) {
    r->BeginFrame(Color::black());
    TexturedQuad q;
    q.texture = t;
    q.source = {16, 0, 48, 64};
    q.flipX = true;
    q.dest = QuadPlacement::FromRect({left, 20, 48, 64});
    r->DrawTexture(q);
    const PixelBuffer img = Read();
    EXPECT_TRUE(Near(PixelUp(img, static_cast<int>(left) + 24, 70), 0, 0, 255)) << left;
    EXPECT_TRUE(Near(PixelUp(img, static_cast<int>(left) + 44, 70), 255, 0, 0)) << left;
  }
  std::filesystem::remove(path);
}

TEST_F(SdlRendererTest, ALayerCopiedOverTheScreenGivesTheSamePixelsAsDrawingThere) {
  const Color clear{0.2f, 0.3f, 0.4f, 1.0f};
  ColoredQuad solid{QuadPlacement::FromRect({10, 10, 50, 50}), Color::green()};
  ColoredQuad glass{QuadPlacement::FromRect({30, 30, 60, 60}), Color{1.0f, 0.0f, 0.0f, 0.5f}};
  r->BeginFrame(clear);
  r->DrawRect(solid);
  r->DrawRect(glass);
  const PixelBuffer direct = Read();

  // The screen holds something else, and a clip that must hold again once the layer is done.
  r->BeginFrame(Color::white());
  r->PushClipRect({0, 0, 50, 100});
  const TextureHandle layer = r->BeginLayer(kNoTexture, clear);
  ASSERT_NE(layer, kNoTexture);
  r->DrawRect(solid);  // the layer is not clipped: its right half is drawn too
  r->DrawRect(glass);
  r->EndLayer();
  r->PopClipRect();
  TexturedQuad copy;
  copy.texture = layer;
  copy.dest = QuadPlacement::FromRect({0, 0, 100, 100});
  copy.opaque = true;
  r->DrawTexture(copy);
  EXPECT_EQ(Read().rgba, direct.rgba);

  r->BeginFrame(Color::black());
  r->PushClipRect({0, 0, 50, 100});
  EXPECT_EQ(r->BeginLayer(layer, Color::black()), layer);  // kept while the screen's size holds
  r->EndLayer();
  r->DrawRect(ColoredQuad{QuadPlacement::FromRect({0, 0, 100, 100}), Color::red()});
  r->PopClipRect();
  const PixelBuffer clipped = Read();
  EXPECT_TRUE(Near(PixelUp(clipped, 25, 50), 255, 0, 0));
  EXPECT_TRUE(Near(PixelUp(clipped, 75, 50), 0, 0, 0));
}

TEST_F(SdlRendererTest, TranslucentRectanglesBlendInsideTheirClipAndTheScreen) {
  r->BeginFrame(Color{0.0f, 0.0f, 1.0f, 1.0f});
  r->PushClipRect({0, 0, 100, 50});
  // Larger than the screen, as a dimmed screen's block often is; half red over blue.
  r->DrawRect(ColoredQuad{QuadPlacement::FromRect({-20, -20, 140, 140}), Color{1.0f, 0.0f, 0.0f, 0.5f}});
  r->PopClipRect();
  const PixelBuffer img = Read();
  EXPECT_TRUE(Near(PixelUp(img, 5, 5), 128, 0, 127, 2));
  EXPECT_TRUE(Near(PixelUp(img, 95, 45), 128, 0, 127, 2));
  EXPECT_TRUE(Near(PixelUp(img, 50, 75), 0, 0, 255, 0));  // outside the clip
  // The same colour again, smaller, over the first: darker red where both are.
  r->DrawRect(ColoredQuad{QuadPlacement::FromRect({10, 10, 80, 80}), Color{1.0f, 0.0f, 0.0f, 0.5f}});
  EXPECT_TRUE(Near(PixelUp(Read(), 50, 25), 191, 0, 64, 2));
}

TEST_F(SdlRendererTest, ChangingTextDoesNotPileUpTextures) {
  TextRun run;
  run.position = {0, 100};
  for (int frame = 0; frame < 2000; ++frame) {
    r->BeginFrame(Color::black());
    run.text = std::to_string(frame);  // a counter: new text every frame
    r->DrawText(run);
    r->EndFrame();
  }
  EXPECT_LE(r->textureCount(), SdlRenderer::kTextCacheLimit + 1);
}

}  // namespace
}  // namespace ka::test
