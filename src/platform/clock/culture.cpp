/*
 * Picks a culture from a fixed table by locale name and groups whole numbers with its separator.
 * Device finds the name, from the override or the environment, and FromLocale matches it, falling
 * back to the language and then to Invariant. Results are references into the constant table, so
 * they stay valid for the whole run.
 */
#include "platform/clock/culture.h"

#include <array>
#include <cstdlib>
#include <string>

namespace ka {
namespace {

// First entry of a language is its default for other regions.
constexpr std::array<Culture, 10> kCultures{{
    {"en-US", ",", "M/d/yyyy h:mm:ss tt", "AM", "PM"},
    {"en-GB", ",", "dd/MM/yyyy HH:mm:ss", "am", "pm"},
    {"de-DE", ".", "dd.MM.yyyy HH:mm:ss", "AM", "PM"},
    {"de-CH", "\u2019", "dd.MM.yyyy HH:mm:ss", "AM", "PM"},
    {"fr-FR", "\u202F", "dd/MM/yyyy HH:mm:ss", "AM", "PM"},
    {"es-ES", ".", "dd/MM/yyyy H:mm:ss", "a. m.", "p. m."},
    {"it-IT", ".", "dd/MM/yyyy HH:mm:ss", "AM", "PM"},
    {"pt-BR", ".", "dd/MM/yyyy HH:mm:ss", "AM", "PM"},
    {"ru-RU", "\u00A0", "dd.MM.yyyy H:mm:ss", "AM", "PM"},
    {"ja-JP", ",", "yyyy/MM/dd H:mm:ss", "午前", "午後"},
}};

std::string& Override() {
  static std::string locale;
  return locale;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

const Culture& Culture::Invariant() { return kCultures[0]; }

const Culture& Culture::FromLocale(std::string_view locale) {
  // "ll_RR.codeset@modifier" or "ll-RR".
  const std::size_t end = locale.find_first_of(".@");
  if (end != std::string_view::npos) locale = locale.substr(0, end);
  const std::size_t sep = locale.find_first_of("_-");
  const std::string_view lang = locale.substr(0, sep);
  const std::string_view region = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
  if (lang.empty() || SameText(lang, "C") || SameText(lang, "POSIX")) return Invariant();
  const Culture* languageDefault = nullptr;
  // For "de_AT.UTF-8" the name is cut to de and AT; no row has that region, so the first German
  // row, de-DE, is returned. The fixed offsets rely on table names with a two-letter language, one
  // separator and the region.
  for (const Culture& c : kCultures) {
    const std::string_view cl = c.name.substr(0, 2);
    if (!SameText(cl, lang)) continue;
    if (SameText(c.name.substr(3), region)) return c;
    if (!languageDefault) languageDefault = &c;
  }
  return languageDefault ? *languageDefault : Invariant();
}

const Culture& Culture::Device() {
  if (!Override().empty()) return FromLocale(Override());
  // The first variable that is not empty decides, even when its locale is unknown and yields
  // en-US; later ones are not tried.
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && v[0] != '\0') return FromLocale(v);
  }
  return Invariant();
}

void Culture::SetDeviceForTesting(std::string_view locale) { Override() = std::string(locale); }

std::string Culture::FormatN0(std::int64_t value) const {
  // Work in unsigned so the most negative value has a magnitude too.
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three: 1234567 gets one with 6
    // left and one with 3 left, while i > 0 keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator;
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace ka
