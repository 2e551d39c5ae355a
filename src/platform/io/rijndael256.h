// Rijndael256: the Rijndael cipher with a 256-bit key and a 256-bit block (14 rounds).
// This is not AES: AES fixes the block at 128 bits, and no maintained library offers the wide
// block the ad service speaks. CBC mode with zero padding on top.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ka {

class Rijndael256 {
 public:
  static constexpr std::size_t kBlockSize = 32;
  static constexpr std::size_t kKeySize = 32;
  using Block = std::array<std::uint8_t, kBlockSize>;

  explicit Rijndael256(std::span<const std::uint8_t, kKeySize> key);

  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

  /// CBC with zero padding: the plaintext is extended with zero bytes to the next multiple of 32
  /// (nothing is added to an exact multiple; empty stays empty). Nullopt when the key or the
  /// initialisation vector is not 32 bytes.
  static std::optional<std::vector<std::uint8_t>> EncryptCbc(std::span<const std::uint8_t> key,
                                                             std::span<const std::uint8_t> iv,
                                                             std::span<const std::uint8_t> plaintext);
  /// The inverse, with the trailing zero bytes of the padding removed. Nullopt when the key or
  /// the initialisation vector is not 32 bytes or the ciphertext is not whole blocks.
  static std::optional<std::vector<std::uint8_t>> DecryptCbc(std::span<const std::uint8_t> key,
                                                             std::span<const std::uint8_t> iv,
                                                             std::span<const std::uint8_t> ciphertext);

 private:
  static constexpr int kRounds = 14;
  static constexpr int kWords = 8;  // 32-bit columns per block, and per key
  // Round keys as bytes, column-major like the state: (kRounds + 1) blocks.
  std::array<std::uint8_t, kBlockSize*(kRounds + 1)> _roundKeys{};
};

}  // namespace ka
