#include "platform/io/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace ka {
namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  std::string out;
  // EVP_EncodeBlock takes an int length; chunks of a multiple of 3 bytes keep the text seamless.
  constexpr std::size_t kChunk = 3u << 20;
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, bytes.size() - at);
    const std::size_t start = out.size();
    out.resize(start + 4 * ((n + 2) / 3) + 1);  // +1: EVP_EncodeBlock writes a terminating NUL
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start), bytes.data() + at,
                                        static_cast<int>(n));
    out.resize(start + static_cast<std::size_t>(written));
  }
  return out;
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!IsSpace(c)) clean.push_back(c);
  if (clean.size() % 4 != 0 || clean.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const char c = clean[i];
    if (c == '=') {
      // Only the last one or two characters may be padding.
      if (i + 2 < clean.size()) return std::nullopt;
      ++padding;
    } else if (padding > 0 || !IsAlphabet(c)) {
      return std::nullopt;
    }
  }
  if (clean.empty()) return std::vector<std::uint8_t>{};
  std::vector<std::uint8_t> out(clean.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the bytes the padding stands for; they are not data.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

}  // namespace ka
