/*
 * Pins down how a locale name becomes a culture and how that culture writes whole numbers. Two
 * tests run tables through Culture::FromLocale, one for the formatted text and one for the chosen
 * name. The third goes through Culture::Device, which reads process-wide environment variables, so
 * it saves them first and puts them back at the end.
 */
#include "platform/clock/culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace ka {
namespace {

TEST(CultureTest, GroupsThousandsWithTheCulturesSeparator) {
  struct Case {
    std::string_view locale;
    std::int64_t value;
    std::string_view text;
  };
  // The minimum int64 has no positive counterpart, so code that negates before grouping would
  // overflow on it. The -100 row catches a separator placed right after the sign.
  const Case cases[] = {
      {"en-US", 0, "0"},
      {"en-US", 999, "999"},
      {"en-US", 1000, "1,000"},
      {"en-US", 1234567, "1,234,567"},
      {"en-US", -1234, "-1,234"},
      {"en-US", -100, "-100"},
      {"en-US", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
      {"de-DE", 1234567, "1.234.567"},
      {"fr-FR", 1234567, "1\u202F234\u202F567"},
      {"ru-RU", 12345, "12\u00A0345"},
      {"de-CH", 12345, "12\u2019345"},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture::FromLocale(c.locale).FormatN0(c.value), c.text) << c.locale << c.value;
}

TEST(CultureTest, LocaleNamesPickACulture) {
  struct Case {
    std::string_view locale, culture;
  };
  // An unknown region falls back to its language, as de_AT gives de-DE, and an unknown language to
  // en-US.
  const Case cases[] = {
      {"", "en-US"},           {"C", "en-US"},          {"POSIX", "en-US"},        {"C.UTF-8", "en-US"},
      {"en_US.UTF-8", "en-US"}, {"EN_us", "en-US"},      {"en_GB.UTF-8@euro", "en-GB"}, {"en_AU.UTF-8", "en-US"},
      {"de_DE.UTF-8", "de-DE"}, {"de_AT", "de-DE"},      {"de_CH.UTF-8", "de-CH"},  {"fr-CA", "fr-FR"},
      {"pt_PT", "pt-BR"},       {"xx_YY.UTF-8", "en-US"}, {"esperanto", "en-US"},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture::FromLocale(c.locale).name, c.culture) << c.locale;
}

TEST(CultureTest, DeviceCultureReadsTheEnvironmentInOrder) {
  const char* vars[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(vars[i]);
    had[i] = v != nullptr;
    saved[i] = v ? v : "";
    unsetenv(vars[i]);
  }
  EXPECT_EQ(Culture::Device().name, "en-US");
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Culture::Device().name, "de-DE");
  // LANG stays set, so the changed result shows that LC_NUMERIC outranks it.
  setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
  EXPECT_EQ(Culture::Device().name, "fr-FR");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Culture::Device().name, "en-US");
  // LC_ALL is still C here, so ja-JP can come only from the override.
  Culture::SetDeviceForTesting("ja_JP");
  EXPECT_EQ(Culture::Device().name, "ja-JP");
  Culture::SetDeviceForTesting("");
  EXPECT_EQ(Culture::Device().name, "en-US");
  for (int i = 0; i < 3; ++i) {
    if (had[i]) setenv(vars[i], saved[i].c_str(), 1);
    else unsetenv(vars[i]);
  }
}

}  // namespace
}  // namespace ka
