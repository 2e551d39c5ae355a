// DebugFile: keeps the newest log lines in "Debug.dat" in the data folder, one time-stamped
// entry per line, at most _maxMessages lines.
#pragma once
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace ka {

class DebugFile : public Component {
 public:
  enum class LogType { Log, LogWarning, LogError, LogException };

  /// Appends an entry (only while the component is enabled). When the file already holds
  /// _maxMessages lines or more, the oldest go so that _maxMessages remain. A file that cannot
  /// be created is reported to the platform log and the entry dropped.
  void Log(std::string_view message, LogType type);

  /// The log file: the data folder + "/Debug.dat".
  static std::string FilePath();

  int MaxMessages() const { return _maxMessages; }
  const char* TypeName() const override { return "DebugFile"; }

 private:
  int _maxMessages = 15;
};

}  // namespace ka
