/*
 * Appends analytics events to a text file, one JSON object per line. CustomEvent stamps the name
 * with NowText, formats both with Line and appends the result to FilePath.
 */
#include "platform/sdk/json_lines_analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/io/files.h"
#include "platform/io/json.h"

namespace ka {

std::string JsonLinesAnalytics::FilePath() { return Files::DataFolder() + "/" + kFileName; }

std::string JsonLinesAnalytics::Line(std::string_view time, std::string_view eventName) {
  // The cut counts bytes and may split a multi-byte character; the replacing dump below copes with
  // the broken tail.
  if (eventName.size() > kMaxNameBytes) eventName = eventName.substr(0, kMaxNameBytes);
  OrderedJson line{{"time", std::string(time)}, {"event", std::string(eventName)}};
  // Bytes that are not UTF-8 become U+FFFD instead of failing the line.
  return line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::string JsonLinesAnalytics::NowText() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same `now` as the seconds, so the two parts agree: 1714566896789 ms leaves 789.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the additions.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
  return text;
}

void JsonLinesAnalytics::CustomEvent(std::string_view eventName) {
  Files::AppendAllText(FilePath(), Line(NowText(), eventName));  // a failure is logged by Files
}

}  // namespace ka
