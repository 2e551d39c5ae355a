/*
 * Exercises CBC encryption with 32-byte keys and 32-byte blocks: padding, round trips, refused
 * sizes, one known block and, where KA_HAVE_MCRYPT is defined, a byte-by-byte comparison with
 * libmcrypt. AES fixes its block at 16 bytes, so an AES routine cannot replace this cipher. Inputs
 * come from a simple counting helper, which makes a failing case easy to repeat.
 */
#include "platform/io/rijndael256.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#if defined(KA_HAVE_MCRYPT)
#include <mcrypt.h>
#endif

namespace ka {
namespace {

// Adds step after each byte and wraps at 256: Seq(7, 0xF0, 3) gives f0 f3 f6 f9 fc ff 02. A length
// of 0 gives an empty vector.
std::vector<std::uint8_t> Seq(std::size_t n, std::uint8_t start, std::uint8_t step) {
  std::vector<std::uint8_t> v(n);
  std::uint8_t x = start;
  for (auto& b : v) {
    b = x;
    x = static_cast<std::uint8_t>(x + step);
  }
  return v;
}

std::string Hex(const std::vector<std::uint8_t>& v) {
  static constexpr char d[] = "0123456789abcdef";
  std::string s;
  for (auto b : v) {
    s.push_back(d[b >> 4]);
    s.push_back(d[b & 15]);
  }
  return s;
}

const std::vector<std::uint8_t> kKey = Seq(32, 0x00, 1);   // 00 01 02 … 1f
const std::vector<std::uint8_t> kIv = Seq(32, 0xF0, 3);

TEST(Rijndael256Test, PadsWithZerosToWholeBlocksOnly) {
  for (std::size_t n : {0u, 1u, 31u, 32u, 33u, 64u, 65u}) {
    const auto c = Rijndael256::EncryptCbc(kKey, kIv, Seq(n, 'a', 1));
    ASSERT_TRUE(c);
    // Rounds up to whole blocks: 0 stays 0, 1 and 32 give 32, and 33 gives 64. A full last block
    // gets no extra padding block.
    EXPECT_EQ(c->size(), (n + 31) / 32 * 32) << n;
  }
}

TEST(Rijndael256Test, DecryptsWhatItEncrypts) {
  const std::string text = "4711|kick arena|192.168.1.20|Pixel 7|0f8fad5b-d9cb-469f-a165-70867728950e";
  const std::vector<std::uint8_t> plain(text.begin(), text.end());
  const auto c = Rijndael256::EncryptCbc(kKey, kIv, plain);
  ASSERT_TRUE(c);
  // The 73 bytes are padded to 96, so decryption must drop the 23 zeros to match. Plaintext that
  // itself ends in zero bytes could not be told from padding.
  EXPECT_EQ(Rijndael256::DecryptCbc(kKey, kIv, *c), plain);
  // CBC: one changed byte of the first block changes every later block.
  auto plain2 = plain;
  plain2[0] ^= 1;
  const auto c2 = Rijndael256::EncryptCbc(kKey, kIv, plain2);
  for (std::size_t at = 0; at < c->size(); at += 32)
    EXPECT_FALSE(std::equal(c->begin() + at, c->begin() + at + 32, c2->begin() + at)) << at;
}

TEST(Rijndael256Test, RefusesWrongSizes) {
  const auto p = Seq(10, 1, 1);
  EXPECT_EQ(Rijndael256::EncryptCbc(Seq(16, 0, 1), kIv, p), std::nullopt);  // an AES-128 key
  EXPECT_EQ(Rijndael256::EncryptCbc(kKey, Seq(16, 0, 1), p), std::nullopt);  // an AES block IV
  // 33 bytes are one block and a stray byte, which encryption cannot have produced.
  EXPECT_EQ(Rijndael256::DecryptCbc(kKey, kIv, Seq(33, 0, 1)), std::nullopt);
}

// The all-zero block under the all-zero key, as libmcrypt's rijndael-256 gives it; guards the
// wide-block ShiftRows offsets and the key schedule where the oracle library is not installed.
TEST(Rijndael256Test, KnownAnswer) {
  const std::array<std::uint8_t, 32> zeroKey{};
  Rijndael256 cipher(zeroKey);
  std::vector<std::uint8_t> out(32);
  const std::vector<std::uint8_t> zero(32, 0);
  cipher.EncryptBlock(zero.data(), out.data());
  EXPECT_EQ(Hex(out), "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3");
}

#if defined(KA_HAVE_MCRYPT)
// Takes its arguments by value because mcrypt wants writable pointers and encrypts in place: the
// padded copy of plain turns into the returned ciphertext.
std::vector<std::uint8_t> McryptCbc(std::vector<std::uint8_t> key, std::vector<std::uint8_t> iv,
                                    std::vector<std::uint8_t> plain) {
  MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
  EXPECT_TRUE(td != MCRYPT_FAILED);
  EXPECT_EQ(mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), iv.data()), 0);
  // mcrypt's CBC mode works on whole blocks, so the zero padding is done here by the same rounding
  // that the size test expects.
  plain.resize((plain.size() + 31) / 32 * 32, 0);
  if (!plain.empty()) mcrypt_generic(td, plain.data(), static_cast<int>(plain.size()));
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return plain;
}

// Lengths 0 to 100 cover empty input and one to four blocks, with both full and partly filled last
// blocks.
TEST(Rijndael256Test, MatchesMcryptForEveryLengthUpTo100) {
  const auto keys = {kKey, Seq(32, 0x9C, 0x35)};
  for (const auto& key : keys) {
    for (std::size_t n = 0; n <= 100; ++n) {
      const auto plain = Seq(n, static_cast<std::uint8_t>(n * 7), 13);
      const auto ours = Rijndael256::EncryptCbc(key, kIv, plain);
      ASSERT_TRUE(ours);
      ASSERT_EQ(Hex(*ours), Hex(McryptCbc(key, kIv, plain))) << "length " << n;
    }
  }
}
#endif

}  // namespace
}  // namespace ka
