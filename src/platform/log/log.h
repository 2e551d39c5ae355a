// Log: the platform log. Every line goes to stderr with its level, and to the subscribers of the
// log-message notification (the debug overlay, the log file, tests).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ka {

enum class LogType { Log, Warning, Error, Exception };

struct LogMessage {
  LogType type = LogType::Log;
  std::string message;
  std::string stackTrace;
};

class Log {
 public:
  using Listener = std::function<void(const LogMessage&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  /// An exception caught by the frame loop; `where` says which component and hook it came from.
  static void Exception(std::string_view message, std::string_view where);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  /// Subscribes to the log-message notification; returns an id for RemoveListener.
  static std::uint64_t AddListener(Listener listener);
  static void RemoveListener(std::uint64_t id);

  /// Echo to stderr (on by default; tests that expect errors may turn it off).
  static void SetEcho(bool echo);
};

}  // namespace ka
