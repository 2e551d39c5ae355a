// Helpers for tests that need the ad controller beside the screens: one built as the game scene
// builds it (services.json's settings) over the scripted SDK of the test, and set up as the age
// gate sets it up once a bracket is known, so banner, interstitial and rewarded video are
// requested and, once the SDK has answered, loaded or not as the test's FakeAds says. The web
// banner's feed is not asked for: no age gate has answered "adult" here.
#pragma once
#include "platform/io/content.h"
#include "platform/scene/scene.h"
#include "platform/sdk/fake_ads.h"
#include "services/ad_controller.h"

namespace ka::test {

inline AdController& MakeAdController(Scene& scene, FakeAds& ads) {
  GameObject& object = scene.CreateObject("Ad Controller");
  object.SetActive(false);
  AdController& controller = object.AddComponent<AdController>();
  ContentFile file = ContentFile("services.json").Object("adController");
  AdController::Load(file, controller);
  object.SetActive(true);
  controller.SetupAdmob();
  ads.Pump();
  return controller;
}

}  // namespace ka::test
