/*
 * Checks that dates turn into text and back, under pattern strings, a culture's general pattern
 * and the plain year-month-day form. Several tables format a date and parse the same text again,
 * so both directions must agree. Parsing returns an optional, and refused text compares equal to
 * std::nullopt.
 */
#include "platform/clock/date_format.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

constexpr std::string_view kSavePattern = "MM/dd/yyyy hh:mm:ss tt";

DateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return {y, mo, d, h, mi, s, 0}; }

TEST(DateFormatTest, SavePatternWritesTwelveHourClock) {
  struct Case {
    DateTime date;
    std::string_view text;
  };
  // Hour 16 becomes 04 PM, hour 0 becomes 12 AM and hour 12 stays 12 with PM. The year 999 is
  // padded to four digits.
  const Case cases[] = {
      {Make(2001, 3, 27, 16, 13, 10), "03/27/2001 04:13:10 PM"},
      {Make(2024, 12, 1, 0, 5, 0), "12/01/2024 12:05:00 AM"},
      {Make(2024, 1, 9, 12, 0, 7), "01/09/2024 12:00:07 PM"},
      {Make(999, 1, 9, 11, 59, 59), "01/09/0999 11:59:59 AM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateFormat::Format(c.date, kSavePattern), c.text);
    EXPECT_EQ(DateFormat::Parse(c.text, kSavePattern), c.date) << c.text;
  }
  // Formatting drops the milliseconds; parsing back gives the whole second.
  DateTime withMs = Make(2001, 3, 27, 16, 13, 10);
  withMs.millisecond = 640;
  EXPECT_EQ(DateFormat::Parse(DateFormat::Format(withMs, kSavePattern), kSavePattern), Make(2001, 3, 27, 16, 13, 10));
}

TEST(DateFormatTest, ParseIsForgivingInFormButNotInMeaning) {
  const DateTime expected = Make(2001, 3, 7, 16, 13, 10);
  for (std::string_view ok : {"03/07/2001 04:13:10 PM", "3/7/2001 4:13:10 pm", "  03/07/2001   04:13:10 Pm \n"}) {
    EXPECT_EQ(DateFormat::Parse(ok, kSavePattern), expected) << ok;
  }
  // Refused are a missing or unknown designator, trailing text, wrong separators, too many digits
  // and dates that don't exist: 2001 has no 29 February, and hour 13 lies outside the 12-hour
  // clock.
  for (std::string_view bad : {
           "", "garbage", "03/07/2001 04:13:10", "03/07/2001 04:13:10 XM", "03/07/2001 04:13:10 PM!",
           "13/07/2001 04:13:10 PM", "02/29/2001 04:13:10 PM", "04/31/2001 04:13:10 PM", "00/07/2001 04:13:10 PM",
           "03/07/2001 13:13:10 PM", "03/07/2001 04:60:10 PM", "03/07/0000 04:13:10 PM", "03/07/20011 04:13:10 PM",
           "03-07-2001 04:13:10 PM", "003/07/2001 04:13:10 PM",
       }) {
    EXPECT_EQ(DateFormat::Parse(bad, kSavePattern), std::nullopt) << bad;
  }
  // 12 AM is hour 0, which Make fills in by default, and 2000 is a leap year because 400 divides
  // it.
  EXPECT_EQ(DateFormat::Parse("02/29/2000 12:00:00 AM", kSavePattern), Make(2000, 2, 29));
}

TEST(DateFormatTest, GeneralFormatFollowsTheCulture) {
  const DateTime d = Make(2001, 3, 7, 16, 3, 9);
  struct Case {
    std::string_view locale, text;
  };
  const Case cases[] = {
      {"en_US.UTF-8", "3/7/2001 4:03:09 PM"}, {"C", "3/7/2001 4:03:09 PM"},
      {"de_DE.UTF-8", "07.03.2001 16:03:09"}, {"fr_FR.UTF-8", "07/03/2001 16:03:09"},
      {"en_GB.UTF-8", "07/03/2001 16:03:09"}, {"ja_JP.UTF-8", "2001/03/07 16:03:09"},
  };
  for (const Case& c : cases) {
    const Culture& culture = Culture::FromLocale(c.locale);
    EXPECT_EQ(DateFormat::FormatGeneral(d, culture), c.text) << c.locale;
    // Parsing with the culture's own pattern settles the order of day and month: 07/03/2001 is 7
    // March for fr_FR, not 3 July.
    EXPECT_EQ(DateFormat::Parse(c.text, culture.generalPattern, culture), d) << c.locale;
  }
}

TEST(DateFormatTest, PatternLettersAndLiterals) {
  const DateTime d = Make(2009, 6, 5, 7, 8, 9);
  // For 2009, yy gives 09 and y gives 9. Quoted text and the letter after a backslash are copied
  // as they are, and a single t gives the first letter of AM.
  EXPECT_EQ(DateFormat::Format(d, "yy-y 'at' H\\h t"), "09-9 at 7h A");
  EXPECT_EQ(DateFormat::Format(d, "yyyyy"), "02009");
  EXPECT_EQ(DateFormat::Parse("09/06/05", "yy/MM/dd"), Make(2009, 6, 5));
  // Two-digit years are split between centuries: 09 reads as 2009 but 99 as 1999.
  EXPECT_EQ(DateFormat::Parse("99/06/05", "yy/MM/dd"), Make(1999, 6, 5));
  // The P moves hour 7 to 19 even though H is the 24-hour letter. The year, month and day that the
  // pattern lacks default to 1.
  EXPECT_EQ(DateFormat::Parse("7:08 P", "H:mm t"), Make(1, 1, 1, 19, 8));
  // A Spanish designator with spaces and dots.
  const Culture& es = Culture::FromLocale("es_ES");
  EXPECT_EQ(DateFormat::Format(Make(2009, 6, 5, 19, 8, 9), "h:mm tt", es), "7:08 p. m.");
  EXPECT_EQ(DateFormat::Parse("7:08 p. m.", "h:mm tt", es), Make(1, 1, 1, 19, 8));
}

TEST(DateFormatTest, LongYearFieldTakesLeadingZerosAndRefusesWhatNoIntHolds) {
  constexpr std::string_view kTenYears = "yyyyyyyyyy";
  EXPECT_EQ(DateFormat::Format(Make(2009, 6, 5), kTenYears), "0000002009");
  EXPECT_EQ(DateFormat::Parse("0000002009", kTenYears), Make(2009, 1, 1));
  // 2147483647 still fits a 32-bit int and is refused too. The next value is the first that
  // doesn't fit, and the last is too long even for 64 bits.
  for (std::string_view big : {"2147483647", "2147483648", "9999999999", "99999999999999999999"}) {
    EXPECT_EQ(DateFormat::Parse(big, "yyyyyyyyyyyyyyyyyyyy"), std::nullopt) << big;
  }
}

TEST(DateFormatTest, AgeGateYearMonthDay) {
  EXPECT_EQ(DateFormat::YearMonthDayText("2007", 3, "9"), "2007-3-9");
  struct Case {
    std::string_view text;
    std::optional<DateTime> date;
  };
  // Leading zeros are accepted, so 01999 is 1999, but the year must lie within 1 to 9999. A sign
  // or a fourth part makes the text invalid.
  const Case cases[] = {
      {"2007-3-9", Make(2007, 3, 9)},     {"2007-03-09", Make(2007, 3, 9)}, {"2000-2-29", Make(2000, 2, 29)},
      {"01999-12-31", Make(1999, 12, 31)}, {"2001-2-29", std::nullopt},      {"1900-2-29", std::nullopt},
      {"2007-4-31", std::nullopt},        {"2007-13-1", std::nullopt},      {"2007-0-1", std::nullopt},
      {"0-1-1", std::nullopt},            {"10000-1-1", std::nullopt},      {"2007-3", std::nullopt},
      {"2007-3-9-1", std::nullopt},       {"2007--3-9", std::nullopt},      {"-2007-3-9", std::nullopt},
      {"20a7-3-9", std::nullopt},         {"2007-3-+9", std::nullopt},      {"", std::nullopt},
      {"-3-9", std::nullopt},             {"99999999999-1-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DateFormat::ParseYearMonthDay(c.text), c.date) << c.text;
}

}  // namespace
}  // namespace ka
