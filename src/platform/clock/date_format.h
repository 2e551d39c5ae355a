// DateFormat: .NET-style custom date patterns, and the date texts of the age gate.
//
// Pattern letters: d dd (day), M MM (month), y yy (two-digit year), yyy… (year, padded),
// h hh (12-hour), H HH (24-hour), m mm, s ss, t (first letter of AM/PM), tt (AM/PM). Text in
// '…' or "…" and a character after \ are literal; every other character is itself ('/' and ':'
// included: a culture's separators are written into its patterns).
//
// Parsing is forgiving where people and older saves differ — a one- or two-letter field takes
// one or two digits, AM/PM in any case, white space around the text — and strict elsewhere:
// the whole text must match and the date must exist. Anything else reads as nullopt.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/culture.h"
#include "platform/clock/date_time.h"

namespace ka {

class DateFormat {
 public:
  static std::string Format(const DateTime& value, std::string_view pattern,
                            const Culture& culture = Culture::Invariant());
  static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern,
                                       const Culture& culture = Culture::Invariant());

  /// The culture's general date and time ("3/27/2001 4:13:10 PM" in en-US).
  static std::string FormatGeneral(const DateTime& value, const Culture& culture = Culture::Device());

  /// "year-month-day" from the age gate's fields: ("2007", 3, "9") gives "2007-3-9".
  static std::string YearMonthDayText(std::string_view year, int month, std::string_view day);
  /// Midnight of a "year-month-day" text ("2007-3-9", "2007-03-09"); nullopt unless it is a
  /// real date of years 1-9999 written in digits.
  static std::optional<DateTime> ParseYearMonthDay(std::string_view text);
};

}  // namespace ka
