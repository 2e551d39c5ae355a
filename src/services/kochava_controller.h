// KochavaController: the install-attribution service's settings. The age gate calls Setup for
// players of thirteen and over; in this version it hands the settings to the attribution SDK,
// which starts nothing.
#pragma once
#include <string>

#include "platform/scene/component.h"

namespace ka {

class ContentFile;

class KochavaController : public Component {
 public:
  static KochavaController* Instance;

  // ---- Settings (services.json) --------------------------------------------------------------
  bool _kochavaEnabled = true;
  std::string _appGUID;

  ~KochavaController() override;

  /// Singleton rule (a second copy destroys its own object); survives scene changes.
  void Awake() override;
  /// The app id loses its white space, then its line breaks and tabs.
  void OnValidate() override;

  bool KochavaEnabled() const { return _kochavaEnabled; }
  const std::string& AppGUID() const { return _appGUID; }

  /// Attribution set-up for the players it is allowed for; starts nothing in this version.
  void Setup();

  /// Reads the "kochavaController" object of services.json, then OnValidate.
  static void Load(ContentFile& file, KochavaController& controller);

  const char* TypeName() const override { return "KochavaController"; }
};

}  // namespace ka
