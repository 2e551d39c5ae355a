// AdRequest: what one ad load asks for: the child-directed tag and the network extras
// ("max_ad_content_rating" = "PG", ...). Made with AdRequest::Builder; a new one for every load.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ka {

class AdRequest {
 public:
  using Extras = std::vector<std::pair<std::string, std::string>>;

  class Builder;

  /// The child-directed tag, when the request set it.
  std::optional<bool> tagForChildDirectedTreatment() const { return _childDirected; }
  const Extras& extras() const { return _extras; }
  /// The extra's value, or nullopt.
  std::optional<std::string> Extra(const std::string& key) const;

  /// One line for the log: "child-directed: yes; extras: max_ad_content_rating=PG".
  std::string Describe() const;

 private:
  std::optional<bool> _childDirected;
  Extras _extras;
};

class AdRequest::Builder {
 public:
  /// Marks the request to be treated as directed at children.
  Builder& TagForChildDirectedTreatment(bool tag);
  /// Adds an extra; a key given again keeps its place and takes the new value.
  Builder& AddExtra(std::string key, std::string value);
  AdRequest Build() const { return _request; }

 private:
  AdRequest _request;
};

}  // namespace ka
