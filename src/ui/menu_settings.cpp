/*
 * Fills a MenuSettings, starting from its defaults, with the values of the file's sections, and
 * reports links and addresses the game could not open.
 */
#include "ui/menu_settings.h"

#include "platform/io/content.h"
#include "platform/device/application.h"

namespace ka {

namespace {

void ReadURL(ContentFile& section, const char* key, std::string& url) {
  section.Read(key, url);
  // A link may be left out; only one that is given is checked.
  if (section.Has(key) && !Application::IsAllowedURL(url)) section.Error(key, "must be a link the game can open");
}

}  // namespace

MenuSettings MenuSettings::Load(ContentFile& file) {
  MenuSettings s;
  ContentFile mainMenu = file.Object("mainMenu");
  mainMenu.Read("missionEnabled", s.missionEnabled);

  ContentFile options = file.Object("options");
  options.ReadEnum("uiOptionsType", s.optionsType, {"Default", "Image"});

  ContentFile credits = file.Object("credits");
  ReadURL(credits, "velmoraGamesAndroidURL", s.velmoraGamesAndroidURL);
  ReadURL(credits, "velmoraGamesIOSURL", s.velmoraGamesIOSURL);
  ReadURL(credits, "velmoraGamesFacebookURL", s.velmoraGamesFacebookURL);

  ContentFile rateGame = file.Object("rateGame");
  rateGame.Read("feedbackEmail", s.feedbackEmail);
  if (rateGame.Has("feedbackEmail") &&
      (s.feedbackEmail.find('@') == std::string::npos || s.feedbackEmail.find_first_of("?&# ") != std::string::npos ||
       !Application::IsAllowedURL("mailto:" + s.feedbackEmail)))
    rateGame.Error("feedbackEmail", "must be a plain e-mail address");

  ContentFile ripple = file.Object("pressRipple");
  ripple.Read("pressedColor", s.pressedColor);
  // The duration must be above zero.
  ripple.Read("animationDuration", s.animationDuration, ContentFile::Positive);
  return s;
}

}  // namespace ka
