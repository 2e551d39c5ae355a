// JsonLinesAnalytics: the desktop analytics service. Each event is appended as one JSON line,
// {"time": "2024-05-01T12:34:56.789Z", "event": "UIGame"}, to "analytics.jsonl" in the data folder,
// so a session's events can be read back with any JSON-lines tool.
#pragma once
#include <string>
#include <string_view>

#include "platform/sdk/analytics_service.h"

namespace ka {

class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  /// Longer names are cut (an event name is a short identifier).
  static constexpr std::size_t kMaxNameBytes = 256;

  void CustomEvent(std::string_view eventName) override;

  /// The file the events go to: the data folder as it is now, + "/analytics.jsonl".
  static std::string FilePath();
  /// The line written for an event at `time` (ISO 8601 UTC text).
  static std::string Line(std::string_view time, std::string_view eventName);
  /// Now, as "YYYY-MM-DDTHH:MM:SS.mmmZ".
  static std::string NowText();
};

}  // namespace ka
