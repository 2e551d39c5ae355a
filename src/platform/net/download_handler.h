// DownloadHandler: the body of an HTTP answer, held in memory (capped by the request).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ka {

class DownloadHandler {
 public:
  /// The body as text (bytes as received; pages and JSON are UTF-8).
  const std::string& text() const { return _body; }
  /// The body as bytes (a picture for the renderer's LoadTextureFromMemory).
  std::span<const std::uint8_t> data() const {
    return {reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size()};
  }
  std::size_t size() const { return _body.size(); }
  /// Whether the body starts with the PNG signature.
  bool isPng() const;

  /// Adds received bytes (the HTTP client).
  void Append(std::string_view bytes) { _body.append(bytes); }
  void Clear() { _body.clear(); }

 private:
  std::string _body;
};

}  // namespace ka
