/*
 * Writes and reads dates by a pattern of field letters, quoted text and literals. Tokenize splits
 * the pattern and hands each piece to a callback, so Format and Parse share one reading of it:
 * Format appends to a string, Parse moves a position through the text. Parse gathers the fields
 * first and settles 12-hour times and validity after the last piece. ParseYearMonthDay handles the
 * plain year-month-day form without a pattern.
 */
#include "platform/clock/date_format.h"

#include <limits>
#include <string>

namespace ka {
namespace {

// One element of a pattern: a run of a field letter, or literal text.
struct Token {
  char letter = 0;  // 0: literal
  int count = 0;
  std::string literal;
};

bool IsFieldLetter(char c) {
  return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't';
}

// Calls `sink(token)` for each element of the pattern.
template <class Sink> void Tokenize(std::string_view pattern, Sink&& sink) {
  std::size_t i = 0;
  while (i < pattern.size()) {
    // "dd/MM" gives a run of two d, the literal slash and a run of two M.
    const char c = pattern[i];
    if (IsFieldLetter(c)) {
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      sink(Token{c, static_cast<int>(j - i), {}});
      i = j;
    } else if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      // A quote that is never closed takes the rest of the pattern as literal text.
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      sink(Token{0, 0, std::string(pattern.substr(i + 1, end - i - 1))});
      i = end == pattern.size() ? end : end + 1;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      sink(Token{0, 0, std::string(1, pattern[i + 1])});
      i += 2;
    } else {
      sink(Token{0, 0, std::string(1, c)});
      ++i;
    }
  }
}

void AppendNumber(std::string& out, int value, int minDigits) {
  const std::string s = std::to_string(value);
  // Pads but never cuts: 7 with two digits is "07", 2024 with two stays "2024".
  if (static_cast<int>(s.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - s.size(), '0');
  out += s;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // An empty designator matches nothing; otherwise it would be accepted at any position without
  // using up text.
  if (prefix.empty() || text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  return true;
}

// Reads minDigits..maxDigits digits; -1 when there are fewer, or when they make more than an int
// holds (a pattern may ask for ten digits or more: "yyyyyyyyyy").
int ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits) {
  int value = 0;
  int n = 0;
  while (n < maxDigits && pos < text.size() && IsDigit(text[pos])) {
    const int digit = text[pos] - '0';
    // Tests before multiplying, so the int cannot overflow: after 214748364 a 7 still fits and
    // gives 2147483647, while an 8 returns -1.
    if (value > (std::numeric_limits<int>::max() - digit) / 10) return -1;
    value = value * 10 + digit;
    ++pos;
    ++n;
  }
  return n >= minDigits ? value : -1;
}

// The first UTF-8 character of a designator, for the one-letter "t".
std::string_view FirstChar(std::string_view s) {
  if (s.empty()) return s;
  // Bytes of the form 10xxxxxx continue a character, so a three-byte 午 is kept whole.
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

}  // namespace

std::string DateFormat::Format(const DateTime& v, std::string_view pattern, const Culture& culture) {
  std::string out;
  Tokenize(pattern, [&](const Token& t) {
    const int n = t.count;
    switch (t.letter) {
      case 0: out += t.literal; break;
      case 'd': AppendNumber(out, v.day, n >= 2 ? 2 : 1); break;
      case 'M': AppendNumber(out, v.month, n >= 2 ? 2 : 1); break;
      case 'y':
        // The year 2005 is "5" for y, "05" for yy, "2005" for yyyy and "02005" for yyyyy.
        if (n <= 2) AppendNumber(out, v.year % 100, n);
        else AppendNumber(out, v.year, n);
        break;
      // Hours 0 and 12 both show as 12, and 15 shows as 3.
      case 'h': AppendNumber(out, v.hour % 12 == 0 ? 12 : v.hour % 12, n >= 2 ? 2 : 1); break;
      case 'H': AppendNumber(out, v.hour, n >= 2 ? 2 : 1); break;
      case 'm': AppendNumber(out, v.minute, n >= 2 ? 2 : 1); break;
      case 's': AppendNumber(out, v.second, n >= 2 ? 2 : 1); break;
      case 't': {
        const std::string_view d = v.hour < 12 ? culture.amDesignator : culture.pmDesignator;
        out += n >= 2 ? d : FirstChar(d);
        break;
      }
      default: break;
    }
  });
  return out;
}

std::optional<DateTime> DateFormat::Parse(std::string_view text, std::string_view pattern, const Culture& culture) {
  text = Trim(text);
  std::size_t pos = 0;
  bool ok = true;
  DateTime d;
  int hour12 = -1;  // the 12-hour field, resolved with the designator at the end
  int pm = -1;      // -1: no designator, 0: AM, 1: PM
  Tokenize(pattern, [&](const Token& t) {
    // Tokenize cannot be stopped midway, so after a failure the remaining pieces are skipped here
    // and `pos` stays where it was.
    if (!ok) return;
    auto number = [&](int minDigits, int maxDigits) {
      const int v = ReadNumber(text, pos, minDigits, maxDigits);
      if (v < 0) ok = false;
      return v;
    };
    switch (t.letter) {
      case 0:
        for (char c : t.literal) {
          if (IsSpace(c)) {
            // A space in the pattern takes any run of white space in the text.
            if (pos >= text.size() || !IsSpace(text[pos])) { ok = false; return; }
            while (pos < text.size() && IsSpace(text[pos])) ++pos;
          } else if (pos < text.size() && text[pos] == c) {
            ++pos;
          } else {
            ok = false;
            return;
          }
        }
        break;
      case 'd': d.day = number(1, 2); break;
      case 'M': d.month = number(1, 2); break;
      case 'y':
        if (t.count <= 2) {
          const int y = number(1, 2);
          // 29 becomes 2029 and 30 becomes 1930. A failed read (-1) gives 1999, but `ok` is false
          // by then and the date is dropped.
          d.year = y < 30 ? 2000 + y : 1900 + y;  // the usual two-digit window
        } else {
          // "yyyy" takes one to four digits, greedily, so with "yyyyMM" the text 202403 splits
          // into 2024 and 03; a longer run raises the limit to its own length.
          d.year = number(1, t.count > 4 ? t.count : 4);
        }
        break;
      case 'h': hour12 = number(1, 2); break;
      case 'H': d.hour = number(1, 2); break;
      case 'm': d.minute = number(1, 2); break;
      case 's': d.second = number(1, 2); break;
      case 't': {
        const std::string_view rest = text.substr(pos);
        const std::string_view am = t.count >= 2 ? culture.amDesignator : FirstChar(culture.amDesignator);
        const std::string_view pmText = t.count >= 2 ? culture.pmDesignator : FirstChar(culture.pmDesignator);
        // The longer first, so "p. m." is not read as a prefix of something shorter.
        const bool amFirst = am.size() >= pmText.size();
        const std::string_view first = amFirst ? am : pmText;
        const std::string_view second = amFirst ? pmText : am;
        if (StartsWithNoCase(rest, first)) {
          pm = amFirst ? 0 : 1;
          pos += first.size();
        } else if (StartsWithNoCase(rest, second)) {
          pm = amFirst ? 1 : 0;
          pos += second.size();
        } else {
          ok = false;
        }
        break;
      }
      default: break;
    }
  });
  if (!ok || pos != text.size()) return std::nullopt;
  if (hour12 >= 0) {
    if (hour12 > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. Any value from an H field is
    // overwritten, and without a designator the hour counts as AM.
    d.hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  } else if (pm == 1 && d.hour < 12) {
    // A 24-hour field with PM: 3 becomes 15, while 15 is kept.
    d.hour += 12;
  } else if (pm == 0 && d.hour > 12) {
    return std::nullopt;  // "13:00 AM"
  }
  // Reading only limited the number of digits, so a day of 45 gets this far and is left to
  // IsValid.
  if (!d.IsValid()) return std::nullopt;
  return d;
}

std::string DateFormat::FormatGeneral(const DateTime& value, const Culture& culture) {
  return Format(value, culture.generalPattern, culture);
}

std::string DateFormat::YearMonthDayText(std::string_view year, int month, std::string_view day) {
  // Year and day are copied as given and the month is unpadded, so "2024", 3, "05" gives
  // "2024-3-05", which ParseYearMonthDay reads back.
  std::string s(year);
  s += '-';
  s += std::to_string(month);
  s += '-';
  s += day;
  return s;
}

std::optional<DateTime> DateFormat::ParseYearMonthDay(std::string_view text) {
  text = Trim(text);
  std::size_t pos = 0;
  int part[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != '-') return std::nullopt;
      ++pos;
    }
    // Leading zeros are fine ("0009"); more than nine digits cannot be a date.
    const int v = ReadNumber(text, pos, 1, 9);
    // A digit left after nine would belong to the same number, so a ten-digit part fails even with
    // leading zeros. An empty part, as in "2024--5", fails through -1.
    if (v < 0 || (pos < text.size() && IsDigit(text[pos]))) return std::nullopt;
    part[i] = v;
  }
  if (pos != text.size()) return std::nullopt;
  DateTime d;
  d.year = part[0];
  d.month = part[1];
  d.day = part[2];
  if (!d.IsValid()) return std::nullopt;
  return d;
}

}  // namespace ka
