#include "debug/debug_file.h"

#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/io/files.h"
#include "platform/log/log.h"

namespace ka {
namespace {

const char* Label(DebugFile::LogType type) {
  switch (type) {
    case DebugFile::LogType::Log: return " - Log: ";
    case DebugFile::LogType::LogWarning: return " - LogWarning: ";
    case DebugFile::LogType::LogError: return " - LogError: ";
    case DebugFile::LogType::LogException: return " - LogException: ";
  }
  return " - Log: ";
}

// One entry is one line: line breaks inside a message would count as entries of their own.
std::string OneLine(std::string_view message) {
  std::string s;
  s.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      s.push_back(' ');
    } else {
      s.push_back(c);
    }
  }
  return s;
}

}  // namespace

std::string DebugFile::FilePath() { return Files::DataFolder() + "/Debug.dat"; }

void DebugFile::Log(std::string_view message, LogType type) {
  if (!enabled()) return;
  const std::string path = FilePath();
  // A link in the log's place is replaced, as a save replaces its file: what it points at is not
  // ours to read or to grow.
  if (Files::KindOf(path) == Files::Kind::Link) Files::WriteAllText(path, {});
  if (!Files::Exists(path)) Files::Create(path);
  if (!Files::Exists(path)) {
    ka::Log::Warning("DebugFile - File does not exist!");
    return;
  }

  std::string entry = DateFormat::FormatGeneral(Clock::Now());
  entry += Label(type);
  entry += OneLine(message);

  const std::size_t keep = _maxMessages > 1 ? static_cast<std::size_t>(_maxMessages - 1) : 0;
  const auto lines = Files::ReadAllLines(path);
  if (!lines) {
    Files::WriteAllText(path, {});  // unreadable (or huge): start afresh rather than grow it
  } else if (lines->size() >= static_cast<std::size_t>(_maxMessages)) {
    // Keep the newest lines only, so the new entry makes _maxMessages; never read past the end.
    std::string text;
    for (std::size_t i = lines->size() - keep; i < lines->size(); ++i) {
      text += (*lines)[i];
      text += '\n';
    }
    Files::WriteAllText(path, text);
  }
  entry += '\n';
  Files::AppendAllText(path, entry);
}

}  // namespace ka
