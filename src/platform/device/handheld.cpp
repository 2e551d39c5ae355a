/*
 * Passes a buzz to the replacement callback if one is set, and otherwise has SdlDevice rumble the
 * controller for a fixed time.
 */
#include "platform/device/handheld.h"

#include <utility>

#include "platform/device/sdl_device.h"

namespace ka {
namespace {

std::function<void()>& Vibrator() {
  static std::function<void()> vibrator;
  return vibrator;
}

}  // namespace

void Handheld::Vibrate() {
  if (Vibrator()) {
    Vibrator()();
    return;
  }
  SdlDevice::RumbleController(kVibrateMilliseconds);
}

void Handheld::SetVibratorForTesting(std::function<void()> vibrator) {
  Vibrator() = std::move(vibrator);
}

}  // namespace ka
