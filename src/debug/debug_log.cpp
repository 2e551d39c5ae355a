/*
 * Funnels every log call into Write, which tells the test listener first and then passes the entry
 * to the scene's DebugFile, found on demand and remembered in a weak handle.
 */
#include "debug/debug_log.h"

#include "platform/time/engine.h"

namespace ka {

Weak<DebugFile> Debug::_debugFile;

namespace {

// A function-local static is built on first use, so logging works even from another file's static
// initialisation.
Debug::Listener& TestListener() {
  static Debug::Listener listener;
  return listener;
}

}  // namespace

void Debug::Log(std::string_view message) { Write(message, DebugFile::LogType::Log); }
void Debug::LogWarning(std::string_view message) { Write(message, DebugFile::LogType::LogWarning); }
void Debug::LogError(std::string_view message) { Write(message, DebugFile::LogType::LogError); }
void Debug::Log(std::string_view message, const Object*) { Log(message); }
void Debug::LogWarning(std::string_view message, const Object*) { LogWarning(message); }
void Debug::LogError(std::string_view message, const Object*) { LogError(message); }

void Debug::SetListenerForTesting(Listener listener) { TestListener() = std::move(listener); }

void Debug::Write(std::string_view message, DebugFile::LogType type) {
  // Comes before the engine check, so tests see messages with no engine running. An empty listener
  // is skipped.
  if (const Listener& l = TestListener()) l(type, message);
  Engine* engine = Engine::Current();
  if (!engine) return;  // not running
  // A scene without a log file at first use may get one later (the debug object is optional).
  if (!_debugFile) _debugFile = engine->scenes().FindObjectOfType<DebugFile>();
  if (DebugFile* file = _debugFile.get()) file->Log(message, type);
}

}  // namespace ka
