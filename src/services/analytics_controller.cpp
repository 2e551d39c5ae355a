/*
 * CustomEvent puts each event through EventsAllowed, which combines the age bracket held by the
 * privacy controller with the consent flag in the save record.
 */
#include "services/analytics_controller.h"

#include "platform/scene/singleton.h"
#include "platform/sdk/analytics_service.h"
#include "progress/save_game_controller.h"
#include "services/ui_privacy_controller.h"

namespace ka {

AnalyticsController* AnalyticsController::Instance = nullptr;

AnalyticsController::~AnalyticsController() { ReleaseInstance(this, Instance); }

void AnalyticsController::Awake() { ClaimInstance(this, Instance); }

// Either condition alone stops an event. A null privacy controller or save record counts as no
// objection, so with both absent this returns true.
bool AnalyticsController::EventsAllowed() {
  const bool underThirteen = UIPrivacyController::Instance &&
                             UIPrivacyController::Instance->AgeRange() ==
                                 UIPrivacyController::AgeRangeType::YoungerThanThirteen;
  const SaveGameData* record = SaveGameController::Record();
  const bool consentWithheld = record && record->CCPAComplianceEnabled;
  return !underThirteen && !consentWithheld;
}

void AnalyticsController::CustomEvent(std::string_view eventName) {
  if (EventsAllowed()) AnalyticsService::Send(eventName);
}

}  // namespace ka
