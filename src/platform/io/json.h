// Json: reading and writing JSON text with nlohmann's ordered_json (members keep their order).
//
//   Parse        text -> value, or nullopt with the reason (never throws; nesting is capped)
//   WithoutOverflowingNumbers   text the reader would refuse for a number too large, made readable
//   Dump         value -> text, pretty-printed or compact, floats in their shortest form
//   Append*      the same texts piece by piece, for writers that keep their own buffer
//   Get<T>       a typed member or element, or nullopt when it is missing or of another type
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace ka {

using OrderedJson = nlohmann::ordered_json;

class Json {
 public:
  /// Deeper nesting than this is refused: outside input must not exhaust the stack.
  static constexpr int kMaxDepth = 256;

  static std::optional<OrderedJson> Parse(std::string_view text, std::string* error = nullptr);
  /// Parse with nlohmann's parser callback, which sees every name and value as it is read (a
  /// repeated member name each time, though the value keeps only the last, in the place of the
  /// first) and drops whatever it returns false for.
  static std::optional<OrderedJson> Parse(std::string_view text, std::string* error,
                                          const OrderedJson::parser_callback_t& callback);
  /// `text` with every number too large for a double (1e999) written as the largest double of
  /// its sign, which Parse reads; Parse refuses the text outright otherwise. Everything else,
  /// strings and numbers too small for a double included, is kept byte for byte.
  static std::string WithoutOverflowingNumbers(std::string_view text);

  /// Pretty-printed with `indent` spaces per level, one member or element per line; a negative
  /// indent writes everything on one line without spaces. A number that is exactly a float is
  /// written as the shortest text that reads back to that float (0.2f as "0.2"), any other as
  /// the shortest text of the double; integral values keep a ".0" so they read back as floats.
  static std::string Dump(const OrderedJson& value, int indent = 4);

  /// The number texts Dump writes.
  static std::string FloatText(float value);
  static std::string NumberText(double value);

  // The pieces Dump writes, appended to `out`: a writer that keeps its buffer allocates nothing
  // for plain ASCII text and numbers.
  /// `text` quoted and escaped (invalid UTF-8 becomes U+FFFD).
  static void AppendString(std::string& out, std::string_view text);
  /// NumberText's text.
  static void AppendNumber(std::string& out, double value);
  static void AppendInteger(std::string& out, std::int64_t value);

  /// `value` as a T (bool, an integer type, float, double, std::string), or nullopt when its
  /// type differs or an integer does not fit.
  template <class T> static std::optional<T> Get(const OrderedJson& value);
  /// Member `key` of an object as a T, or nullopt (missing member, not an object, other type).
  template <class T> static std::optional<T> Get(const OrderedJson& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return Get<T>(*it);
  }
};

template <class T> std::optional<T> Json::Get(const OrderedJson& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) return static_cast<T>(v);
      } else {
        if (v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max()) return static_cast<T>(v);
      }
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (value.is_number()) {
      const double v = value.get<double>();
      if constexpr (std::is_same_v<T, float>) {
        if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max())) return std::nullopt;
      }
      return static_cast<T>(v);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) return value.get<std::string>();
  } else {
    static_assert(sizeof(T) == 0, "Json::Get takes bool, an integer type, float, double or std::string");
  }
  return std::nullopt;
}

}  // namespace ka
