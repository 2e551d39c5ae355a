// Debug: the log the game's own code writes to. Entries go to the scene's DebugFile only (not
// to the platform log or the screen); without one, or with no engine running, nothing happens.
// The file is not called debug.h: libstdc++ includes its own <debug/debug.h>, which a header of
// that name under src/ would shadow.
#pragma once
#include <functional>
#include <string_view>

#include "debug/debug_file.h"
#include "platform/scene/object.h"

namespace ka {

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // The context object is ignored.
  static void Log(std::string_view message, const Object* context);
  static void LogWarning(std::string_view message, const Object* context);
  static void LogError(std::string_view message, const Object* context);

  /// Sees every call (whether or not a log file takes it), so tests can check fixed messages.
  using Listener = std::function<void(DebugFile::LogType type, std::string_view message)>;
  static void SetListenerForTesting(Listener listener);

 private:
  static void Write(std::string_view message, DebugFile::LogType type);

  // Looked up again until one is found; reads empty once its object is destroyed.
  static Weak<DebugFile> _debugFile;
};

}  // namespace ka
