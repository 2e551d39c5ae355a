#include "platform/io/sha256.h"

#include <openssl/evp.h>

namespace ka {
namespace {

// The digest fetched once and one context kept per thread: EVP_Digest fetches and allocates both
// on every call, and the game hashes its save on every coin.
struct Hasher {
  EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Hasher() {
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md);
  }
};

}  // namespace

Sha256::Digest Sha256::Hash(std::string_view bytes) {
  thread_local Hasher hasher;
  Digest d{};
  unsigned int size = 0;
  // These only fail when OpenSSL cannot allocate; the zero digest is then as good as any.
  if (!hasher.md || !hasher.ctx || !EVP_DigestInit_ex2(hasher.ctx, hasher.md, nullptr) ||
      !EVP_DigestUpdate(hasher.ctx, bytes.data(), bytes.size()) || !EVP_DigestFinal_ex(hasher.ctx, d.data(), &size))
    return Digest{};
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
