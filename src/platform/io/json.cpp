/*
 * Turns JSON text into nlohmann values and back. Reading goes through Parse, which measures
 * bracket nesting on the raw text before the library sees it and turns the library's exceptions
 * into nullopt. Writing starts in Dump, which hands one string to the recursive Write; that
 * appends scalars through the same Append functions that outside writers can call, so both produce
 * the same texts. The functions share no state beyond the string passed along.
 */
#include "platform/io/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace ka {
namespace {

// Deepest bracket nesting outside strings; stops counting once past the cap.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so the quote in \" does not end the string and brackets
      // after it stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // One level past the cap is enough for Parse to refuse, so the rest of the text need not be
      // scanned.
      if (deepest > Json::kMaxDepth) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// `indent` must not be negative, since the cast would make it a huge count; Write calls this only
// after checking.
void Newline(std::string& out, int indent, int level) {
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}

// Recurses once per nested container. `level` is the depth of the container itself: its elements
// go at level + 1 and its closing bracket back at level, so with indent 4 the 1 in {"a":[1]}
// stands after eight spaces and its ] after four.
void Write(std::string& out, const OrderedJson& j, int indent, int level) {
  switch (j.type()) {
    case OrderedJson::value_t::null:
    case OrderedJson::value_t::discarded:
      out += "null";
      return;
    case OrderedJson::value_t::boolean:
      out += j.get<bool>() ? "true" : "false";
      return;
    case OrderedJson::value_t::number_integer:
      Json::AppendInteger(out, j.get<std::int64_t>());
      return;
    // Not sent through AppendInteger, whose signed parameter would turn values above 2^63 - 1
    // negative. The largest value has 20 digits, so the buffer suffices.
    case OrderedJson::value_t::number_unsigned: {
      char buf[24];
      const auto res = std::to_chars(buf, buf + sizeof buf, j.get<std::uint64_t>());
      out.append(buf, res.ptr);
      return;
    }
    case OrderedJson::value_t::number_float:
      Json::AppendNumber(out, j.get<double>());
      return;
    case OrderedJson::value_t::string:
      Json::AppendString(out, j.get_ref<const std::string&>());
      return;
    case OrderedJson::value_t::binary:
      out += j.dump();
      return;
    case OrderedJson::value_t::array: {
      // Handled apart so that an empty array stays "[]" when indenting instead of being split over
      // two lines.
      if (j.empty()) {
        out += "[]";
        return;
      }
      out.push_back('[');
      bool first = true;
      for (const auto& e : j) {
        if (!first) out.push_back(',');
        first = false;
        if (indent >= 0) Newline(out, indent, level + 1);
        Write(out, e, indent, level + 1);
      }
      if (indent >= 0) Newline(out, indent, level);
      out.push_back(']');
      return;
    }
    case OrderedJson::value_t::object: {
      if (j.empty()) {
        out += "{}";
        return;
      }
      out.push_back('{');
      bool first = true;
      for (const auto& [key, e] : j.items()) {
        if (!first) out.push_back(',');
        first = false;
        if (indent >= 0) Newline(out, indent, level + 1);
        Json::AppendString(out, key);
        out += indent >= 0 ? ": " : ":";
        Write(out, e, indent, level + 1);
      }
      if (indent >= 0) Newline(out, indent, level);
      out.push_back('}');
      return;
    }
  }
}

// The shortest text that reads back to `v`, with ".0" on integral values; "null" when not finite
// (JSON has no NaN or infinity).
template <class F> void AppendShortest(std::string& out, F v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  // The type of F decides the digits: 0.2f gives "0.2", while the same value widened to double
  // gives "0.20000000298023224".
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  out += text;
  // 5 becomes "5.0", but "1e+20" is left alone because its exponent already makes it read back as
  // a float.
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

}  // namespace

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string* error) {
  return Parse(text, error, nullptr);
}

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string* error,
                                       const OrderedJson::parser_callback_t& callback) {
  if (NestingDepth(text) > kMaxDepth) {
    if (error) *error = "nesting deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
  // The library also throws for a number beyond double's range, such as 1e999, so that ends here
  // too. `error` is written only on failure.
  try {
    return OrderedJson::parse(text.begin(), text.end(), callback);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string Json::WithoutOverflowingNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out.push_back(c);
      // Copies an escape as a pair, so an escaped quote cannot end the string early.
      if (c == '\\' && i + 1 < text.size()) out.push_back(text[++i]);
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c != '-' && (c < '0' || c > '9')) {
      out.push_back(c);
      continue;
    }
    // The run takes in every character a number may hold, without checking its grammar. It holds
    // at least the character at i, so end - 1 below never falls behind i.
    std::size_t end = i;
    while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) ++end;
    const std::string_view number = text.substr(i, end - i);
    double value = 0.0;
    // An overflow counts only if the whole run was one number. In "1e999-5" parsing stops at the
    // second minus, so the run is copied unchanged and left for Parse to refuse.
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars says out of range for underflow too; strtod tells the two apart.
    const bool overflows = res.ec == std::errc::result_out_of_range && res.ptr == number.data() + number.size() &&
                           std::abs(std::strtod(std::string(number).c_str(), nullptr)) == HUGE_VAL;
    // -1e999 becomes the lowest finite double, while 1e-999, which strtod does not report as
    // HUGE_VAL, keeps its own text.
    out += !overflows ? number : number[0] == '-' ? std::string_view("-1.7976931348623157e308")
                                                   : std::string_view("1.7976931348623157e308");
    i = end - 1;
  }
  return out;
}

std::string Json::Dump(const OrderedJson& value, int indent) {
  std::string out;
  out.reserve(1024);  // one allocation for a record-sized text
  Write(out, value, indent, 0);
  return out;
}

std::string Json::FloatText(float value) {
  std::string out;
  AppendShortest(out, value);
  return out;
}

std::string Json::NumberText(double value) {
  std::string out;
  AppendNumber(out, value);
  return out;
}

void Json::AppendNumber(std::string& out, double value) {
  // The range test comes before the cast because converting a double outside float's range is
  // undefined.
  if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) {
    const auto f = static_cast<float>(value);
    // A double that came from 0.2f passes and is written "0.2", which restores the float but not
    // every bit of the widened double. The double 0.1 fails, as its nearest float differs, and
    // takes the double path.
    if (static_cast<double>(f) == value) {
      AppendShortest(out, f);
      return;
    }
  }
  AppendShortest(out, value);
}

void Json::AppendInteger(std::string& out, std::int64_t value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

// Bytes from 0x80 up fail the plain test whether char is signed or not, so UTF-8 text takes the
// escaper, which keeps valid sequences unescaped. Empty text counts as plain and gives two quotes.
void Json::AppendString(std::string& out, std::string_view text) {
  // Plain printable ASCII needs no escaping: appended as it is (member names, most values).
  const bool plain =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
  if (plain) {
    out.push_back('"');
    out += text;
    out.push_back('"');
    return;
  }
  // nlohmann's escaper; invalid UTF-8 becomes U+FFFD instead of an exception.
  out += OrderedJson(std::string(text)).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace ka
