// AnalyticsController: forwards the game's named custom events to the analytics service, but only
// for players the age gate does not place under thirteen and who have not withheld consent to the
// use of personal data (SaveGameData::CCPAComplianceEnabled). The test is made anew for every
// event and nothing is queued: a dropped event is gone. Before the age gate has an answer the
// bracket is None, which does not block.
//
//   if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIShop");
#pragma once
#include <string_view>

#include "platform/scene/component.h"

namespace ka {

class AnalyticsController : public Component {
 public:
  static AnalyticsController* Instance;

  ~AnalyticsController() override;

  /// Singleton rule (a second copy destroys its own object); survives scene changes.
  void Awake() override;

  /// Sends one event, or drops it when the player's bracket or consent forbids it.
  void CustomEvent(std::string_view eventName);
  /// Whether an event would be sent now.
  static bool EventsAllowed();

  const char* TypeName() const override { return "AnalyticsController"; }
};

}  // namespace ka
