/*
 * Fills a request through chained setters, each returning the builder, and reads it back by key or
 * as one log line.
 */
#include "platform/sdk/ad_request.h"

#include <algorithm>

namespace ka {

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool tag) {
  _request._childDirected = tag;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  auto& extras = _request._extras;
  // Keeps keys unique and in the order first added: a=1, b=2, a=3 ends as a=3, b=2.
  const auto it = std::find_if(extras.begin(), extras.end(), [&key](const auto& e) { return e.first == key; });
  if (it != extras.end()) {
    it->second = std::move(value);
  } else {
    extras.emplace_back(std::move(key), std::move(value));
  }
  return *this;
}

std::optional<std::string> AdRequest::Extra(const std::string& key) const {
  for (const auto& [k, v] : _extras) {
    if (k == key) return v;
  }
  return std::nullopt;
}

std::string AdRequest::Describe() const {
  std::string out = "child-directed: ";
  // A tag never set differs from one set to false, so the log shows three states.
  out += !_childDirected ? "not set" : *_childDirected ? "yes" : "no";
  out += "; extras: ";
  if (_extras.empty()) out += "none";
  for (std::size_t i = 0; i < _extras.size(); ++i) {
    if (i) out += ", ";
    out += _extras[i].first + "=" + _extras[i].second;
  }
  return out;
}

}  // namespace ka
