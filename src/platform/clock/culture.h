// Culture: the few facts of a locale the game shows — the thousands separator of "{0:n0}"
// numbers, and the general date-and-time pattern of log lines.
//
// The device culture comes from LC_ALL, else LC_NUMERIC, else LANG ("de_DE.UTF-8"), and serves
// numbers and log dates alike; C and POSIX (and anything unknown) read as en-US. Known: en-US, en-GB, de-DE, de-CH, fr-FR, es-ES, it-IT,
// pt-BR, ru-RU, ja-JP; another region of a known language takes that language's first entry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ka {

struct Culture {
  std::string_view name;            // "en-US"
  std::string_view groupSeparator;  // UTF-8: "," "." U+202F …
  std::string_view generalPattern;  // short date + long time: "M/d/yyyy h:mm:ss tt"
  std::string_view amDesignator;
  std::string_view pmDesignator;

  /// en-US: the fixed culture of texts that are stored, so a save reads back on any device.
  static const Culture& Invariant();
  static const Culture& Device();
  /// A locale name in POSIX ("fr_FR.UTF-8@euro") or BCP 47 ("fr-FR") form.
  static const Culture& FromLocale(std::string_view locale);
  /// Makes Device() use `locale` instead of the environment; empty restores it. Tests only.
  static void SetDeviceForTesting(std::string_view locale);

  /// `value` in the "{0:n0}" form: grouped thousands, no decimals ("1,234,567", "-1.000").
  std::string FormatN0(std::int64_t value) const;
};

}  // namespace ka
