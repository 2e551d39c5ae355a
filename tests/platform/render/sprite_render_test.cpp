/*
 * Draws sprites through the engine and checks the pixels that come out. A test writes a small SVG
 * into the fixture's folder, loads it by bare name as a Sprite, hands it to AddSprite and reads
 * the result back, from Frame() or from a saved screenshot. The expected spots follow from one
 * scale: a world unit is 18 pixels and (160, 90) is the screen's centre, with PixelUp counting y
 * from the bottom. The last two tests watch texture sizes and counts as well, because a picture
 * rasterised at the wrong size can still show the right colour.
 */
#include <SDL_image.h>

#include "platform/scene/prefab.h"
#include "render_fixture.h"

namespace ka::test {
namespace {

class SpriteRenderTest : public RenderFixture {};

TEST_F(SpriteRenderTest, RedSpriteAtOriginColoursTheCentreOfTheScreenshot) {
  Sprite* red = Sprite::Load(SolidSvg("red.svg", "#ff0000"), 64.0f);  // one world unit: 18 px
  ASSERT_NE(red, nullptr);
  AddSprite("Red", red, {0, 0, 0});
  Step(1);
  const std::string shot = (dir() / "shot.png").string();
  ASSERT_TRUE(surface->renderer().SaveScreenshot(shot));

  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr);
  // The loader may hand back another pixel layout; `at` below reads 4 bytes a pixel, red first.
  // The result is a new surface, so both have to be freed.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, kWidth);
  ASSERT_EQ(rgba->h, kHeight);
  // Rows lie `pitch` bytes apart, which may be more than 4 * w, and y counts down from the top
  // here, unlike PixelUp.
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(Near(at(kWidth / 2, kHeight / 2), 255, 0, 0));
  // 18 px wide around the centre: 8 px out still red, 12 px out the background.
  EXPECT_TRUE(Near(at(kWidth / 2 + 7, kHeight / 2 - 7), 255, 0, 0));
  EXPECT_TRUE(Near(at(kWidth / 2 + 12, kHeight / 2), 0, 0, 0));
  EXPECT_TRUE(Near(at(2, 2), 0, 0, 0));
  SDL_FreeSurface(rgba);
}

TEST_F(SpriteRenderTest, SpriteFollowsTheCameraAndItsOwnTransform) {
  Sprite* red = Sprite::Load(SolidSvg("red.svg", "#ff0000"), 64.0f);
  auto& r = AddSprite("Red", red, {2, 1, 0});
  r.transform().SetLocalScale({2, 2, 1});
  camera->transform().SetLocalPosition({1, 0, -10});
  const PixelBuffer img = Frame();
  // World (2, 1) with the camera at x = 1: 18 px right and 18 px up of the centre, 36 px wide.
  EXPECT_TRUE(Near(PixelUp(img, 160 + 18, 90 + 18), 255, 0, 0));
  // The sprite spans x 160 to 196 and y 90 to 126: (194, 92) is just inside the lower right
  // corner, (199, 108) is past the right edge.
  EXPECT_TRUE(Near(PixelUp(img, 160 + 18 + 16, 90 + 18 - 16), 255, 0, 0));
  EXPECT_TRUE(Near(PixelUp(img, 160 + 18 + 21, 90 + 18), 0, 0, 0));
  EXPECT_TRUE(Near(PixelUp(img, 158, 88), 0, 0, 0));  // just past its bottom-left corner at (160, 90)
}

TEST_F(SpriteRenderTest, MirroringSwapsTheHalvesAboutThePivot) {
  const std::string name = WriteSvg("halves.svg", 64,
                                    "<rect width=\"32\" height=\"64\" fill=\"#ff0000\"/>"
                                    "<rect x=\"32\" width=\"32\" height=\"64\" fill=\"#0000ff\"/>");
  Sprite* halves = Sprite::Load(name, 64.0f);
  auto& r = AddSprite("Halves", halves, {0, 0, 0});
  PixelBuffer img = Frame();
  // Each half is 9 px wide on the screen, so 5 px from the centre is well inside one colour.
  EXPECT_TRUE(Near(PixelUp(img, 160 - 5, 90), 255, 0, 0));
  EXPECT_TRUE(Near(PixelUp(img, 160 + 5, 90), 0, 0, 255));

  r.SetFlipX(true);
  img = Frame();
  EXPECT_TRUE(Near(PixelUp(img, 160 - 5, 90), 0, 0, 255));
  EXPECT_TRUE(Near(PixelUp(img, 160 + 5, 90), 255, 0, 0));

  // A pivot at the left edge: mirroring flips the picture to the other side of the transform.
  Sprite* leftPivot = Sprite::Load(name, 64.0f, {0.0f, 0.5f});
  // Unflipped the picture now covers x 160 to 178, flipped 142 to 160, with red next to the pivot
  // both times. The second Load has to honour its own pivot although the same file was loaded
  // before.
  r.SetSprite(leftPivot);
  r.SetFlipX(false);
  img = Frame();
  EXPECT_TRUE(Near(PixelUp(img, 160 + 5, 90), 255, 0, 0));
  EXPECT_TRUE(Near(PixelUp(img, 160 - 5, 90), 0, 0, 0));
  r.SetFlipX(true);
  img = Frame();
  EXPECT_TRUE(Near(PixelUp(img, 160 - 5, 90), 255, 0, 0));
  EXPECT_TRUE(Near(PixelUp(img, 160 + 5, 90), 0, 0, 0));
}

TEST_F(SpriteRenderTest, SortingOrderThenHierarchyOrderDecidesWhatIsOnTop) {
  Sprite* red = Sprite::Load(SolidSvg("red.svg", "#ff0000"), 64.0f);
  Sprite* green = Sprite::Load(SolidSvg("green.svg", "#00ff00"), 64.0f);
  auto& a = AddSprite("A", red, {0, 0, 0}, 5);
  AddSprite("B", green, {0, 0, 0}, 0);
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 255, 0, 0));  // higher order wins although added first

  a.SetSortingOrder(0);
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 0, 255, 0));  // equal: the later sibling draws last
  // Both orders stay 0, so only the move among the siblings can bring red back on top.
  a.gameObject().SetAsLastSibling();
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 255, 0, 0));
}

TEST_F(SpriteRenderTest, HiddenSpritesDrawNothing) {
  Sprite* red = Sprite::Load(SolidSvg("red.svg", "#ff0000"), 64.0f);
  struct Case {
    const char* what;
    void (*hide)(SpriteRenderer&);
  } cases[] = {
      {"renderer disabled", [](SpriteRenderer& r) { r.SetEnabled(false); }},
      {"object inactive", [](SpriteRenderer& r) { r.gameObject().SetActive(false); }},
      {"parent inactive",
       [](SpriteRenderer& r) {
         // The sprite's own active flag stays on; only the parent is off, and Find has to return P
         // although it is inactive.
         r.gameObject().scene()->CreateObject("P").SetActive(false);
         r.gameObject().SetParent(r.gameObject().scene()->Find("P"));
       }},
      {"transparent", [](SpriteRenderer& r) { r.SetColor(Color::clear()); }},
      {"no sprite", [](SpriteRenderer& r) { r.SetSprite(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& r = AddSprite(c.what, red, {0, 0, 0});
    // Seen first, so that the black pixel afterwards is due to hide() and not to a sprite that
    // never drew.
    ASSERT_TRUE(Near(PixelUp(Frame(), 160, 90), 255, 0, 0));
    c.hide(r);
    EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 0, 0, 0));
    DestroyImmediate(&r.gameObject());
    if (GameObject* p = scene().Find("P")) DestroyImmediate(p);
  }
}

TEST_F(SpriteRenderTest, ColourTintsAndDestroyedRenderersAreForgotten) {
  Sprite* white = Sprite::Load(SolidSvg("white.svg", "#ffffff"), 64.0f);
  auto& r = AddSprite("W", white, {0, 0, 0});
  r.SetColor({0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 0, 0, 255));
  r.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 128, 128, 128));
  // Destroy gets a step to take effect, and r must not be used after it. The count of 0 shows the
  // renderer is gone, which a black pixel alone would not.
  Destroy(&r.gameObject());
  Step(1);
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 0, 0, 0));
  EXPECT_EQ(render->lastSpriteCount(), 0);
}

TEST_F(SpriteRenderTest, NoMainCameraDrawsOnlyTheClearColour) {
  Sprite* red = Sprite::Load(SolidSvg("red.svg", "#ff0000"), 64.0f);
  AddSprite("Red", red, {0, 0, 0});
  DestroyImmediate(&camera->gameObject());
  EXPECT_FALSE(Camera::main());
  EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 0, 0, 0));
}

TEST_F(SpriteRenderTest, MissingOrBrokenPicturesAreReportedNotDrawn) {
  EXPECT_EQ(Sprite::Load("nope.svg"), nullptr);
  // This file exists but does not decode, a different failure from the missing one above.
  std::ofstream(dir() / "junk.png") << "not a picture";
  EXPECT_EQ(Sprite::Load("junk.png"), nullptr);
  EXPECT_EQ(Sprite::Create("bytes", {1, 2, 3}), nullptr);
  EXPECT_TRUE(LoggedContains("nope.svg"));
  EXPECT_EQ(surface->renderer().LoadTexture((dir() / "nope.svg").string()), kNoTexture);
}

TEST_F(SpriteRenderTest, SvgIsRasterisedAtTheSizeTheScreenNeedsInCachedSteps) {
  const std::string path = (dir() / SolidSvg("white.svg", "#ffffff", 64)).string();
  SdlRenderer& r = surface->renderer();
  // Without a size the file's own 64 px are used. This is also the picture's first request, so the
  // 300 below is rounded instead of kept exact.
  EXPECT_EQ(r.TextureSize(r.LoadTexture(path)), (PixelSize{64, 64}));
  const TextureHandle big = r.LoadTexture(path, 300, 300);
  EXPECT_EQ(r.TextureSize(big), (PixelSize{320, 320}));  // 300 rounds up to a step of 32
  EXPECT_EQ(r.LoadTexture(path, 310, 310), big);          // same step: same texture
  EXPECT_EQ(r.TextureSize(r.LoadTexture(path, 0, 20)), (PixelSize{20, 20}));
  // The first size a picture is asked for is exact, so it is copied pixel for pixel; sizes up to
  // its step share it.
  const std::string other = (dir() / SolidSvg("other.svg", "#ffffff", 64)).string();
  const TextureHandle first = r.LoadTexture(other, 150, 150);
  EXPECT_EQ(r.TextureSize(first), (PixelSize{150, 150}));
  EXPECT_EQ(r.LoadTexture(other, 145, 145), first);
  EXPECT_EQ(r.TextureSize(r.LoadTexture(other, 170, 170)), (PixelSize{176, 176}));
  // These pairs fit steps of an eighth of the power of two below: 65 goes up in steps of 8 to 72,
  // 129 in steps of 16 to 144. 1 is raised to 16 and 9000 is cut to 4096.
  for (auto [asked, step] : std::initializer_list<std::pair<int, int>>{{1, 16}, {17, 18}, {64, 64}, {65, 72}, {129, 144}, {9000, 4096}})
    EXPECT_EQ(SdlRenderer::SizeStep(asked), step) << asked;
}

TEST_F(SpriteRenderTest, AScaleAnimationRasterisesNoSizeOnTheWayAndTheFinalOneOnceItHolds) {
  Sprite* grow = Sprite::Load(SolidSvg("grow.svg", "#ff0000"), 64.0f);
  auto& r = AddSprite("Grow", grow, {0, 0, 0});
  SdlRenderer& renderer = surface->renderer();
  r.transform().SetLocalScale({0.1f, 0.1f, 1});
  Frame();
  // Taken after the first frame, so the texture the sprite already uses is part of the count.
  const std::size_t textures = renderer.textureCount();
  for (int i = 2; i <= 30; ++i) {  // 0.2 .. 3: a size a frame, 4 to 54 pixels
    r.transform().SetLocalScale({0.1f * static_cast<float>(i), 0.1f * static_cast<float>(i), 1});
    EXPECT_TRUE(Near(PixelUp(Frame(), 160, 90), 255, 0, 0)) << i;  // drawn all the way, scaled
  }
  EXPECT_EQ(renderer.textureCount(), textures);
  Frame();  // it holds still: its own size now
  // Quad fills q with what the sprite would draw, which tells the texture in use; the pixels would
  // be red at either size.
  TexturedQuad q;
  ASSERT_TRUE(r.Quad(renderer, *camera, q));
  EXPECT_EQ(renderer.TextureSize(q.texture), (PixelSize{54, 54}));  // 3 units of 18 pixels
  EXPECT_EQ(renderer.textureCount(), textures + 1);
  Step(5);
  EXPECT_EQ(renderer.textureCount(), textures + 1);
}

}  // namespace
}  // namespace ka::test
