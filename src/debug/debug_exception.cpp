/*
 * Forwards logged exceptions to two optional outputs on the same object, from the subscription in
 * Awake until destruction; _listener is both the handle and the mark of being subscribed, zero
 * meaning none.
 */
#include "debug/debug_exception.h"

#include <string>

#include "debug/debug_controller.h"
#include "util/string_extension.h"

namespace ka {

DebugException::~DebugException() {
  // The callback captures this, so it must not outlive the object.
  if (_listener) Log::RemoveListener(_listener);
}

void DebugException::Awake() {
  if (!enabled() || _listener || DebugController::IsDuplicate(gameObject())) return;
  _debugFile = GetComponent<DebugFile>();
  _debugScreen = GetComponent<DebugScreen>();
  _listener = Log::AddListener([this](const LogMessage& m) { HandleLog(m); });
}

void DebugException::HandleLog(const LogMessage& message) {
  if (message.type != LogType::Exception) return;
  // The first frame of the trace says where; the rest is noise on a phone screen.
  const std::string where = StringExtension::RemoveEverythingAfterFirst(message.stackTrace, ")");
  // Each output is reached through its weak reference for every message, and a missing one is
  // skipped.
  if (DebugFile* file = _debugFile.get()) {
    file->Log(message.message, DebugFile::LogType::LogException);
    file->Log(where, DebugFile::LogType::LogException);
  }
  if (DebugScreen* screen = _debugScreen.get()) {
    screen->LogException(message.message);
    screen->LogException(where);
  }
}

}  // namespace ka
