// Color: linear RGBA in [0, 1], as the renderer and the UI take it.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace ka {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  /// From 8-bit channels.
  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// From hex digits, either case, no "#": RRGGBB, RRGGBBAA, RGB or RGBA (each digit doubled);
  /// nullopt for anything else. The one hex-colour reader (content, rich text, helpers, tools).
  static constexpr std::optional<Color> FromHex(std::string_view digits) {
    std::uint8_t d[8] = {};
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const char c = digits[i];
      if (c >= '0' && c <= '9') d[i] = static_cast<std::uint8_t>(c - '0');
      else if (c >= 'a' && c <= 'f') d[i] = static_cast<std::uint8_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d[i] = static_cast<std::uint8_t>(c - 'A' + 10);
      else return std::nullopt;
    }
    if (digits.size() <= 4)
      return FromBytes(static_cast<std::uint8_t>(d[0] * 17), static_cast<std::uint8_t>(d[1] * 17),
                       static_cast<std::uint8_t>(d[2] * 17), digits.size() == 4 ? static_cast<std::uint8_t>(d[3] * 17) : 255);
    return FromBytes(static_cast<std::uint8_t>(d[0] * 16 + d[1]), static_cast<std::uint8_t>(d[2] * 16 + d[3]),
                     static_cast<std::uint8_t>(d[4] * 16 + d[5]),
                     digits.size() == 8 ? static_cast<std::uint8_t>(d[6] * 16 + d[7]) : 255);
  }
  static constexpr Color Lerp(Color x, Color y, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(x, y, t);
  }
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;

  /// 8-bit channel, rounded and clamped; NaN gives 0.
  static constexpr std::uint8_t ToByte(float v) {
    v = v > 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f;  // written so NaN lands on 0: casting NaN is undefined
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
};

}  // namespace ka
