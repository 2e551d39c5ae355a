// Pictures that lie about themselves: every path that decodes a picture, downloaded or our own
// file, refuses them without handing them to the decoder, and never hangs.
#include "platform/render/picture_check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/sdl_picture.h"
#include "render_fixture.h"
#include "testkit/pictures.h"
#include "testkit/watchdog.h"

namespace ka::test {
namespace {

using namespace std::chrono_literals;

// The tag is found behind the XML declaration, with open at its '<' and close at its '>'. Reading
// stops at the first attribute it cannot parse, keeping the three before it and clearing complete.
// An attribute's text stays as written, spaces included, while Value gives only what is between
// the quotes. A tag that never closes gives no result at all.
TEST(SvgRootTag, ReadsTheRootTagsAttributesInOrderAndSaysWhereOneCannotBeRead) {
  const std::string text = R"(<?xml version="1.0"?><svg xmlns="x"  width = '64px' viewBox="0,0 64
32" id=bad height="9">)";
  const std::optional<SvgRootTag> root = ReadSvgRootTag(text);
  ASSERT_TRUE(root);
  EXPECT_EQ(text.substr(root->open, 4), "<svg");
  EXPECT_EQ(root->close, text.size() - 1);
  ASSERT_EQ(root->attributes.size(), 3u);  // id=bad has no quotes: height is not reached
  EXPECT_FALSE(root->complete);
  EXPECT_EQ(root->attributes[1].text, "width = '64px'");
  EXPECT_EQ(root->Value("width"), "64px");
  EXPECT_EQ(root->Value("height"), "");
  std::array<float, 4> box{};
  EXPECT_EQ(root->ViewBox(box), 4);
  EXPECT_EQ(box, (std::array<float, 4>{0, 0, 64, 32}));
  EXPECT_TRUE(ReadSvgRootTag("<svg/>")->complete);
  EXPECT_FALSE(ReadSvgRootTag("<svgx width=\"1\">")->complete);
  EXPECT_FALSE(ReadSvgRootTag(R"(<svg width="1")"));  // never closes
  EXPECT_FALSE(ReadSvgRootTag("plain text"));
}

// An empty PixelSize means refused. PNG chunks such as tEXt are stepped over and bytes after IEND
// are ignored. For an SVG, width and height win over the viewBox, which is used when they are
// absent; stroke-width must not be mistaken for width. A viewBox 0.4 wide rounds up to one pixel,
// while negative or non-finite sizes are refused.
TEST(CheckPicture, ReadsTheSizeOfWholePngAndSvgPictures) {
  EXPECT_EQ(CheckPicture(Bytes(SolidPng(300, 48, {0, 0, 0, 255})), kMaxPictureSide), (PixelSize{300, 48}));
  // The explicit length of 7 keeps the NUL and the x after it, which a plain C string would lose.
  const std::string withText = kPngSignature + Ihdr(2, 3) + Chunk("tEXt", std::string("Title\0x", 7)) + Chunk("IEND", "") + "trailing";
  EXPECT_EQ(CheckPicture(Bytes(withText), 16), (PixelSize{2, 3}));
  auto svg = [](const std::string& s, int maxSide = kMaxPictureSide) { return CheckPicture(Bytes(s), maxSide); };
  EXPECT_EQ(svg(R"(<svg width="64px" height="32" viewBox="0 0 1 1">)"), (PixelSize{64, 32}));
  EXPECT_EQ(svg(R"(<?xml version="1.0"?><svg xmlns="x" viewBox="0 0 40 20">)"), (PixelSize{40, 20}));
  EXPECT_EQ(svg(R"(<svg stroke-width="3" viewBox="0,0,10,30">)"), (PixelSize{10, 30}));
  EXPECT_EQ(svg(R"(<svg viewBox="1 0 .4 4">)"), (PixelSize{1, 4}));  // under a pixel still is one
  EXPECT_EQ(svg(R"(<svg viewBox="0 0 -4 4">)"), (PixelSize{}));
  EXPECT_EQ(svg("<svg>"), (PixelSize{}));
  EXPECT_EQ(svg("plain text"), (PixelSize{}));
  EXPECT_EQ(svg(R"(<svg width="5000" height="10">)"), (PixelSize{}));
  EXPECT_EQ(svg(R"(<svg width="nan" height="inf">)"), (PixelSize{}));
}

// The limit is inclusive and applies to the longer side: 300 by 48 passes at 300 and fails at 299.
TEST(CheckPicture, BoundsTheSizeByWhatTheCallerTakes) {
  const std::string png = SolidPng(300, 48, {0, 0, 0, 255});
  std::string why;
  EXPECT_EQ(CheckPicture(Bytes(png), 300, &why), (PixelSize{300, 48}));
  EXPECT_EQ(CheckPicture(Bytes(png), 299, &why), (PixelSize{}));
  EXPECT_EQ(why, "300x48 pixels, more than 299 on a side");
  EXPECT_EQ(CheckPicture(Bytes(std::string(R"(<svg width="64" height="64">)")), 63, &why), (PixelSize{}));
}

TEST(CheckPicture, RefusesChunksThatDoNotWalkToTheirIendInsideTheBytes) {
  for (const HostilePicture& h : HostilePictures()) {
    SCOPED_TRACE(h.name);
    std::string why;
    EXPECT_EQ(CheckPicture(Bytes(h.bytes), kMaxPictureSide, &why), (PixelSize{}));
    // Only part of the message is compared, so the wording around the expected reason may vary.
    EXPECT_NE(why.find(h.why), std::string::npos) << why;
  }
  // The reader test below seeks and reads at offsets that rely on this length.
  EXPECT_EQ(k43BytePng.size(), 43u);
  std::string why;
  EXPECT_EQ(CheckPicture(Bytes(std::string("GIF89a")), kMaxPictureSide, &why), (PixelSize{}));
  EXPECT_EQ(why, "not a PNG or SVG picture");
}

class HostilePictureTest : public RenderFixture {};

TEST_F(HostilePictureTest, NoPathDecodesThemWhetherDownloadedOrOurOwnFiles) {
  Watchdog watchdog(30s, "decoding hostile pictures");
  SdlRenderer& r = surface->renderer();
  const std::vector<HostilePicture> pictures = HostilePictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const HostilePicture& h = pictures[i];
    SCOPED_TRACE(h.name);
    // The index gives each picture a texture and file name of its own, so no case can be answered
    // by an earlier one's.
    const std::string name = "hostile_" + std::to_string(i);
    // Downloaded: bytes in memory.
    EXPECT_EQ(r.LoadTextureFromMemory(Bytes(h.bytes), name), kNoTexture);
    EXPECT_EQ(Sprite::Create(name, std::vector<std::uint8_t>(h.bytes.begin(), h.bytes.end())), nullptr);
    // Our own files.
    std::ofstream(dir() / (name + ".png"), std::ios::binary) << h.bytes;
    // The temporary stream above closes at the end of its statement, so the bytes are on disk
    // before either load reads them.
    EXPECT_EQ(Sprite::Load(name + ".png"), nullptr);
    EXPECT_EQ(r.LoadTexture((dir() / (name + ".png")).string()), kNoTexture);
    EXPECT_TRUE(LoggedContains(h.why));
  }
  // A whole picture still decodes along every path.
  const std::string good = SolidPng(4, 2, {0, 0, 255, 255});
  EXPECT_EQ(r.TextureSize(r.LoadTextureFromMemory(Bytes(good), "good")), (PixelSize{4, 2}));
  std::ofstream(dir() / "good.png", std::ios::binary) << good;
  // At 4 pixels per unit the picture is 1 by 0.5 units, or 18 by 9 screen pixels around the
  // centre, where the last check samples.
  Sprite* sprite = Sprite::Load("good.png", 4.0f);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->imageSize(), (PixelSize{4, 2}));
  AddSprite("Good", sprite, {0, 0, 0});
  EXPECT_TRUE(Near(PixelUp(Frame(), kWidth / 2, kHeight / 2), 0, 0, 255));
}

TEST(PictureReader, AReadPastTheEndFailsTheDecodeInsteadOfLooping) {
  Watchdog watchdog(30s, "decoding the 43-byte file without its check");
  // The decoder alone, given the bytes unchecked: it must fail, not spin.
  SDL_RWops* rw = OpenPictureReader(Bytes(k43BytePng));
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(IMG_LoadPNG_RW(rw), nullptr);
  // IMG_LoadPNG_RW leaves the reader open, so the caller closes it even after a failed decode.
  SDL_RWclose(rw);

  rw = OpenPictureReader(Bytes(k43BytePng));
  std::array<char, 8> buffer;
  // The filler shows which bytes the read wrote: from offset 40 only 3 of 43 remain, and the other
  // 5 must come back as zeros, not as '?'.
  buffer.fill('?');
  EXPECT_EQ(SDL_RWseek(rw, 40, RW_SEEK_SET), 40);
  EXPECT_EQ(SDL_RWread(rw, buffer.data(), 1, 8), 3u);  // short
  EXPECT_EQ(std::string(buffer.data(), 8), std::string("tab\0\0\0\0\0", 8));
  // Now at the end, where not even one 4-byte item fits, so the count of whole items is 0.
  EXPECT_EQ(SDL_RWread(rw, buffer.data(), 4, 1), 0u);
  EXPECT_EQ(SDL_RWseek(rw, 44, RW_SEEK_SET), -1);  // nowhere outside the bytes
  EXPECT_EQ(SDL_RWsize(rw), 43);
  SDL_RWclose(rw);
}

}  // namespace
}  // namespace ka::test
