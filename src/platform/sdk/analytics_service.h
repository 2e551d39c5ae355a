// AnalyticsService: where the game's custom events go. One event is one name; the service
// delivers it (the desktop one writes it to a file, the fake records it). The last service made
// and not yet destroyed is Current(); with none, events are dropped.
#pragma once
#include <string_view>

namespace ka {

class AnalyticsService {
 public:
  AnalyticsService();
  virtual ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  static AnalyticsService* Current();
  /// Hands the event to the current service, if there is one.
  static void Send(std::string_view eventName);

  virtual void CustomEvent(std::string_view eventName) = 0;

 private:
  AnalyticsService* _previous = nullptr;
};

}  // namespace ka
