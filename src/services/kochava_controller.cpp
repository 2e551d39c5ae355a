/*
 * Holds the attribution settings and passes them to AttributionSdk. Setup hands over the fields as
 * they stand at that moment, so Load has to come first.
 */
#include "services/kochava_controller.h"

#include "platform/io/content.h"
#include "platform/scene/singleton.h"
#include "platform/sdk/attribution_sdk.h"
#include "util/string_extension.h"

namespace ka {

KochavaController* KochavaController::Instance = nullptr;

KochavaController::~KochavaController() { ReleaseInstance(this, Instance); }

void KochavaController::Awake() { ClaimInstance(this, Instance); }

void KochavaController::OnValidate() {
  _appGUID = StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(_appGUID));
}

void KochavaController::Setup() { AttributionSdk::Setup({_kochavaEnabled, _appGUID}); }

void KochavaController::Load(ContentFile& file, KochavaController& controller) {
  file.Read("kochavaEnabled", controller._kochavaEnabled);
  file.Read("appGUID", controller._appGUID);
  // Cleans the id that was just read, so that Setup does not pass on stray white space from the
  // settings file.
  controller.OnValidate();
}

}  // namespace ka
