// ProgressLinks: calls the mission and shop screens make into systems wired by the scene builder.
// An unset link is skipped.
#pragma once
#include <functional>
#include <string>

namespace ka {

struct ProgressLinks {
  /// AnalyticsController::CustomEvent(name).
  std::function<void(const std::string& name)> customEvent;
  /// UIInfo::FailedShopItemPurchase (the "not enough coins" message). Unset: the shop fills in the
  /// info dialog itself and shows it through the UIController.
  std::function<void()> failedShopItemPurchase;

  /// The links in force for the mission and shop screens.
  static ProgressLinks& Shared();

  /// Sends an analytics event when the link is set.
  static void CustomEvent(const std::string& name);
};

}  // namespace ka
