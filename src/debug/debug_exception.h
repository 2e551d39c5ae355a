// DebugException: every exception the platform log reports (a hook that threw and was caught by
// the frame loop) goes into the log file and onto the on-screen log: the message, then where it
// came from. Other kinds of message are left alone.
#pragma once
#include <cstdint>

#include "debug/debug_file.h"
#include "debug/debug_screen.h"
#include "platform/log/log.h"
#include "platform/scene/component.h"

namespace ka {

class DebugException : public Component {
 public:
  ~DebugException() override;

  /// Takes the DebugFile and DebugScreen of its own object and subscribes to the log.
  void Awake() override;

  const char* TypeName() const override { return "DebugException"; }

 private:
  void HandleLog(const LogMessage& message);

  Weak<DebugFile> _debugFile;
  Weak<DebugScreen> _debugScreen;
  std::uint64_t _listener = 0;
};

}  // namespace ka
