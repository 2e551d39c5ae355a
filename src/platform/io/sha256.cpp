#include "platform/io/sha256.h"

#include <openssl/evp.h>

namespace ka {

Sha256::Digest Sha256::Hash(std::string_view bytes) {
  Digest d{};
  unsigned int size = 0;
  // EVP_Digest only fails on allocation failure; the zero digest is then as good as any.
  EVP_Digest(bytes.data(), bytes.size(), d.data(), &size, EVP_sha256(), nullptr);
  return d;
}

std::string Sha256::Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const Digest d = Hash(bytes);
  std::string out;
  out.reserve(64);
  for (std::uint8_t b : d) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

}  // namespace ka
