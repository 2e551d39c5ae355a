// SHA-256, Base64 and URL escaping: the encodings the save file and the ad feed rely on.
#include <gtest/gtest.h>

#include "platform/io/base64.h"
#include "platform/io/sha256.h"
#include "platform/io/url.h"

namespace ka {
namespace {

// Copies by the length of the view, so zero bytes inside it are kept.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Sha256Test, KnownDigestsInLowerCaseHex) {
  EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Bytes past a NUL count too.
  EXPECT_NE(Sha256::Hex(std::string_view("a\0b", 3)), Sha256::Hex("a"));
}

// One byte left over gives two '=', two give one, and a full group of three gives none. The bytes
// FB FF 00 split into 62, 63, 60 and 0, which covers '+', '/' and a zero byte.
TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
  struct Case {
    std::string_view bytes, text;
  };
  const Case cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string_view("\xfb\xff\0", 3), "+/8A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::Encode(c.bytes), c.text);
    EXPECT_EQ(Base64::Decode(c.text), Bytes(c.bytes)) << c.text;
  }
  // A 32-byte initialisation vector is 44 characters with one '='.
  const std::vector<std::uint8_t> iv(32, 0xA5);
  const std::string text = Base64::Encode(iv);
  EXPECT_EQ(text.size(), 44u);
  EXPECT_EQ(Base64::Decode(text), iv);
  // Line breaks inside or after the text are skipped.
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), Bytes("foobar"));
}

// Covers padding that is short, misplaced or followed by more text, a foreign character, and the
// '-' and '_' of the URL alphabet. The result is nullopt, which differs from the empty bytes that
// empty text gives.
TEST(Base64Test, RefusesWhatIsNotBase64) {
  for (std::string_view bad : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!A==", "Zm-v", "Zm_v"}) {
    EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
  }
}

TEST(UrlTest, EscapesAllButUnreservedAndUnescapes) {
  struct Case {
    std::string_view text, escaped;
  };
  const Case cases[] = {
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"ab+c/d==", "ab%2Bc%2Fd%3D%3D"},
      {"a b&c?d#", "a%20b%26c%3Fd%23"},
      {"\xC3\xA9", "%C3%A9"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Url::Escape(c.text), c.escaped);
    EXPECT_EQ(Url::Unescape(c.escaped), std::string(c.text));
  }
  EXPECT_EQ(Url::Unescape("a%2bb+c"), "a+b+c");
  // The flag turns a bare '+' into a space, as in form data; an escaped plus stays a plus either
  // way.
  EXPECT_EQ(Url::Unescape("a%2bb+c", true), "a+b c");
  // An escape cut short or with a non-hex digit fails the whole text.
  for (std::string_view bad : {"%", "%2", "a%G1", "%%"}) EXPECT_EQ(Url::Unescape(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace ka
