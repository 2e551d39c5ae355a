#include "platform/io/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > Json::kMaxDepth) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

void AppendQuoted(std::string& out, const std::string& s) {
  // Plain printable ASCII needs no escaping: appended as it is (member names, most values), so a
  // save allocates no string per member.
  const bool plain = std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
  if (plain) {
    out.push_back('"');
    out += s;
    out.push_back('"');
    return;
  }
  // nlohmann's escaper; invalid UTF-8 becomes U+FFFD instead of an exception.
  out += OrderedJson(s).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void Newline(std::string& out, int indent, int level) {
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}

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
      out += std::to_string(j.get<std::int64_t>());
      return;
    case OrderedJson::value_t::number_unsigned:
      out += std::to_string(j.get<std::uint64_t>());
      return;
    case OrderedJson::value_t::number_float:
      out += Json::NumberText(j.get<double>());
      return;
    case OrderedJson::value_t::string:
      AppendQuoted(out, j.get_ref<const std::string&>());
      return;
    case OrderedJson::value_t::binary:
      out += j.dump();
      return;
    case OrderedJson::value_t::array: {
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
        AppendQuoted(out, key);
        out += indent >= 0 ? ": " : ":";
        Write(out, e, indent, level + 1);
      }
      if (indent >= 0) Newline(out, indent, level);
      out.push_back('}');
      return;
    }
  }
}

template <class F> std::string Shortest(F v) {
  if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, res.ptr);
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string* error) {
  if (NestingDepth(text) > kMaxDepth) {
    if (error) *error = "nesting deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
  try {
    return OrderedJson::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string Json::Dump(const OrderedJson& value, int indent) {
  std::string out;
  out.reserve(1024);  // one allocation for a record-sized text
  Write(out, value, indent, 0);
  return out;
}

std::string Json::FloatText(float value) { return Shortest(value); }

std::string Json::NumberText(double value) {
  if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) {
    const auto f = static_cast<float>(value);
    if (static_cast<double>(f) == value) return Shortest(f);
  }
  return Shortest(value);
}

}  // namespace ka
