/*
 * Prints each message to stderr while echo is on, then hands it to the listeners in the order they
 * were added. The level functions all go through Write, and the listeners, the id counter, the
 * echo flag and the recursion depth sit in one State shared by the whole process.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <vector>

namespace ka {
namespace {

struct Entry {
  std::uint64_t id;
  Log::Listener fn;
};

struct State {
  std::vector<Entry> listeners;
  std::uint64_t nextId = 1;
  bool echo = true;
  int depth = 0;  // a listener that logs must not recurse for ever
};

// Built on first use, so code that logs during static initialisation finds it ready.
State& S() {
  static State s;
  return s;
}

const char* Tag(LogType t) {
  switch (t) {
    case LogType::Log: return "INFO";
    case LogType::Warning: return "WARN";
    case LogType::Error: return "ERROR";
    case LogType::Exception: return "EXCEPTION";
  }
  return "INFO";
}

}  // namespace

void Log::Info(std::string_view m) { Write(LogType::Log, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m, std::string_view where) { Write(LogType::Exception, m, where); }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  State& s = S();
  if (s.echo) {
    std::fprintf(stderr, "%s: %.*s", Tag(type), static_cast<int>(message.size()), message.data());
    if (!stackTrace.empty()) std::fprintf(stderr, " (%.*s)", static_cast<int>(stackTrace.size()), stackTrace.data());
    std::fputc('\n', stderr);
  }
  // Depths 0, 1 and 2 still deliver; a message logged one level deeper is echoed but reaches no
  // listener.
  if (s.depth > 2) return;
  ++s.depth;
  const LogMessage msg{type, std::string(message), std::string(stackTrace)};
  // Copy: a listener may subscribe or unsubscribe while we call it.
  const std::vector<Entry> snapshot = s.listeners;
  for (const Entry& e : snapshot) {
    try {
      e.fn(msg);
    } catch (...) {
      // A broken listener must not take the log down with it.
    }
  }
  --s.depth;
}

std::uint64_t Log::AddListener(Listener listener) {
  State& s = S();
  s.listeners.push_back({s.nextId, std::move(listener)});
  return s.nextId++;
}

void Log::RemoveListener(std::uint64_t id) {
  auto& v = S().listeners;
  // An unknown id removes nothing. A listener removed during a delivery still gets that message,
  // because Write walks its snapshot.
  std::erase_if(v, [id](const Entry& e) { return e.id == id; });
}

void Log::SetEcho(bool echo) { S().echo = echo; }

}  // namespace ka
