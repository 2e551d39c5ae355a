/*
 * Holds one process-wide settings record that Setup fills and the getters read. It is built on
 * first use, so settings() before any Setup, or after Reset, returns the defaults: enabled, with
 * an empty appGuid.
 */
#include "platform/sdk/attribution_sdk.h"

#include "platform/log/log.h"

namespace ka {

namespace {
struct State {
  AttributionSdk::Settings settings;
  bool configured = false;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void AttributionSdk::Setup(const Settings& settings) {
  S().settings = settings;
  S().configured = true;
  Log::Info(std::string("ATTRIBUTION: settings taken (") + (settings.enabled ? "enabled" : "disabled") +
            "); nothing is started in this version");
}

bool AttributionSdk::configured() { return S().configured; }
const AttributionSdk::Settings& AttributionSdk::settings() { return S().settings; }
void AttributionSdk::Reset() { S() = State{}; }

}  // namespace ka
