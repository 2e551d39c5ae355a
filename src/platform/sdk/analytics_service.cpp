/*
 * Keeps the services in a chain through g_current: each new one remembers the one before it, and
 * destroying the current one restores that.
 */
#include "platform/sdk/analytics_service.h"

namespace ka {

namespace {
AnalyticsService* g_current = nullptr;
}

AnalyticsService::AnalyticsService() : _previous(g_current) { g_current = this; }

AnalyticsService::~AnalyticsService() {
  if (g_current == this) g_current = _previous;
}

AnalyticsService* AnalyticsService::Current() { return g_current; }

void AnalyticsService::Send(std::string_view eventName) {
  if (g_current) g_current->CustomEvent(eventName);
}

}  // namespace ka
