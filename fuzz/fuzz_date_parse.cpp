// Date texts come from the save file and the age gate's fields: any bytes must read as a date
// or as nothing, and a date that reads must write back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/clock/date_format.h"

using ka::DateFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  constexpr std::string_view kSavePattern = "MM/dd/yyyy hh:mm:ss tt";
  if (const auto d = DateFormat::Parse(input, kSavePattern)) {
    if (!d->IsValid()) std::abort();
    if (DateFormat::Parse(DateFormat::Format(*d, kSavePattern), kSavePattern) != d) std::abort();
  }
  if (const auto d = DateFormat::ParseYearMonthDay(input)) {
    if (!d->IsValid() || d->hour != 0) std::abort();
  }
  for (const char* locale : {"en_US", "de_DE", "es_ES", "ja_JP"}) {
    const ka::Culture& c = ka::Culture::FromLocale(locale);
    if (const auto d = DateFormat::Parse(input, c.generalPattern, c); d && !d->IsValid()) std::abort();
  }

  // The input split at its first NUL: a pattern, then a text to read with it.
  const std::size_t nul = input.find('\0');
  if (nul != std::string_view::npos) {
    const std::string_view pattern = input.substr(0, nul);
    const std::string_view text = input.substr(nul + 1);
    if (const auto d = DateFormat::Parse(text, pattern); d && !d->IsValid()) std::abort();
    (void)DateFormat::Format(ka::DateTime{2001, 3, 27, 16, 13, 10, 0}, pattern);
  }

  // Any tick count either is a date that maps back to its millisecond, or is refused.
  if (size >= 8) {
    std::int64_t ticks = 0;
    for (int i = 0; i < 8; ++i) ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) << 8) | data[i]);
    if (const auto d = ka::DateTime::FromTicks(ticks)) {
      if (d->Ticks() != ticks - ticks % ka::DateTime::kTicksPerMillisecond) std::abort();
    }
  }
  return 0;
}
