/*
 * Exercises the ad SDK interface through a fake that logs loads and lets a test choose how they
 * end. Load results are raised as events from a frame and not inside the call, so the tests call,
 * step and then check. An ad goes from loading to loaded to showing and is then spent, and the
 * test itself plays the user by closing or finishing the ad on screen. Further cases cover
 * handlers that throw or replace their own ad, and ads kept longer than their SDK.
 */
#include "platform/sdk/ads_sdk.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sdk/fake_ads.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

using Kind = AdObject::Kind;

class AdsSdkTest : public test::EngineFixture {
 protected:
  // Base class parts are built before members and destroyed after them, so the engine handed over
  // here exists for the whole life of the fake.
  FakeAds ads{&engine()};
};

AdRequest ChildRequest() {
  return AdRequest::Builder().TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "PG").Build();
}

TEST(AdRequestTest, KeepsTheTagAndTheExtrasInOrder) {
  const AdRequest plain = AdRequest::Builder().Build();
  // An unset tag tests as false; Describe is where it reads "not set".
  EXPECT_FALSE(plain.tagForChildDirectedTreatment());
  EXPECT_EQ(plain.Describe(), "child-directed: not set; extras: none");

  const AdRequest teen = AdRequest::Builder()
                             .AddExtra("tag_for_under_age_of_consent", "true")
                             .AddExtra("max_ad_content_rating", "G")
                             .AddExtra("max_ad_content_rating", "T")  // a key again: new value, same place
                             .Build();
  EXPECT_EQ(teen.extras().size(), 2u);
  EXPECT_EQ(teen.Extra("max_ad_content_rating"), "T");
  EXPECT_EQ(teen.Describe(), "child-directed: not set; extras: tag_for_under_age_of_consent=true, max_ad_content_rating=T");
  EXPECT_EQ(ChildRequest().Describe(), "child-directed: yes; extras: max_ad_content_rating=PG");
}

TEST_F(AdsSdkTest, RaisesLoadResultsFromTheFrameNotInsideTheCall) {
  // Constructing the fake is enough to make it the current SDK.
  EXPECT_EQ(&AdsSdk::Current(), &ads);
  auto interstitial = ads.CreateInterstitialAd("unit-i");
  int loaded = 0;
  interstitial->OnAdLoaded.Add([&] { ++loaded; });
  // The call only marks the ad as loading. IsLoaded and the event both change in the next frame,
  // so the caller is not re-entered from its own call.
  interstitial->LoadAd(ChildRequest());
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(interstitial->IsLoaded());
  EXPECT_TRUE(interstitial->isLoading());
  Step();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(interstitial->IsLoaded());

  // Applies to loads made from here on; the interstitial above keeps its result.
  ads.SetLoadResult(FakeAds::LoadResult::NoFill);
  auto video = ads.rewardBasedVideo();
  EXPECT_EQ(video, ads.rewardBasedVideo());  // one shared object
  std::string failure;
  video->OnAdFailedToLoad.Add([&](const AdFailedToLoadEventArgs& e) { failure = e.message; });
  // The shared video object is created without a unit id and is given one with the load, whereas
  // an interstitial gets its id on creation.
  video->LoadAd(ChildRequest(), "unit-v");
  Step();
  EXPECT_EQ(failure, "No fill");
  EXPECT_FALSE(video->IsLoaded());

  // The log holds loads in call order, failed ones included: index 0 is the interstitial, index 1
  // the video.
  ASSERT_EQ(ads.loads().size(), 2u);
  EXPECT_EQ(ads.loads()[1].kind, Kind::RewardBasedVideo);
  EXPECT_EQ(ads.loads()[1].adUnitId, "unit-v");
  EXPECT_EQ(ads.loads()[1].request.tagForChildDirectedTreatment(), true);
  EXPECT_EQ(ads.loads()[1].request.Extra("max_ad_content_rating"), "PG");
}

TEST_F(AdsSdkTest, ANewerLoadReplacesAnUnfinishedOne) {
  // Hold keeps loads pending over any number of frames until ResolveLoads decides them.
  ads.SetLoadResult(FakeAds::LoadResult::Hold);
  auto banner = ads.CreateBannerView("unit-b", AdSize::Banner(), BannerView::AdPosition::Bottom);
  int loaded = 0;
  banner->OnAdLoaded.Add([&] { ++loaded; });
  banner->LoadAd(AdRequest::Builder().Build());
  // Made while the first load is still pending, which it replaces: one load stays pending, and
  // resolving it raises OnAdLoaded once, not twice.
  banner->LoadAd(AdRequest::Builder().Build());
  Step(3);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(ads.pendingLoads(), 1u);
  ads.ResolveLoads(true);
  // ResolveLoads settles the outcome, but the event still needs a frame to be raised.
  Step();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->isVisible());  // a banner shows once loaded unless hidden
  banner->Hide();
  EXPECT_FALSE(banner->isVisible());
  EXPECT_EQ(ads.hides(Kind::Banner), 1);
}

TEST_F(AdsSdkTest, AnInterstitialShowsOnlyWhenLoadedAndOnlyOnce) {
  auto ad = ads.CreateInterstitialAd("unit-i");
  std::vector<std::string> events;
  ad->OnAdOpening.Add([&] { events.push_back("opening"); });
  ad->OnAdClosed.Add([&] { events.push_back("closed"); });
  ad->Show();  // not loaded: nothing
  Step();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ads.showingFullScreen(), nullptr);

  ad->LoadAd(AdRequest::Builder().Build());
  Step();
  ad->Show();
  // The ad counts as showing as soon as Show returns, with no frame in between.
  EXPECT_EQ(ads.showingFullScreen(), ad.get());
  Step();
  EXPECT_TRUE(ads.CloseFullScreen());
  ads.CloseFullScreen();  // a second close before the first is raised counts once
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
  EXPECT_FALSE(ad->IsLoaded());  // spent
  // One load is good for one showing, so without a new LoadAd this call does nothing.
  ad->Show();
  EXPECT_EQ(ads.showingFullScreen(), nullptr);
}

TEST_F(AdsSdkTest, AClosedHandlerMayReplaceTheAdWhoseEventItIs) {
  // As the game does: on close, drop the old interstitial and load a fresh one.
  std::shared_ptr<InterstitialAd> current;
  int made = 0, laterHandlers = 0;
  // A std::function, because the close handler has to call it again. The handlers capture the
  // locals by reference, so those must be alive whenever a step raises events.
  std::function<void()> request = [&] {
    current = ads.CreateInterstitialAd("unit-i");
    ++made;
    // Assigning to current in here releases the last owner of the very ad whose OnAdClosed is
    // being raised. The event has to stay alive until its remaining handlers have run.
    current->OnAdClosed.Add([&] { request(); });
    current->OnAdClosed.Add([&] { ++laterHandlers; });  // runs after the ad lost its last owner
    current->LoadAd(AdRequest::Builder().Build());
  };
  request();
  Step();
  current->Show();
  Step();
  ads.CloseFullScreen();
  // The first frame raises the close, whose handler starts a new load; the second leaves time for
  // that load's result.
  Step(2);
  // One from the direct call and one from the close handler.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(laterHandlers, 1);
  EXPECT_TRUE(current->IsLoaded());
  EXPECT_EQ(ads.ads().size(), 1u);  // the first is gone
}

TEST_F(AdsSdkTest, ARewardedVideoPaysOnceAndNothingWhenClosedEarly) {
  auto video = ads.rewardBasedVideo();
  std::vector<std::string> events;
  video->OnAdStarted.Add([&] { events.push_back("started"); });
  video->OnAdRewarded.Add([&](const Reward& r) { events.push_back("rewarded " + r.type); });
  video->OnAdClosed.Add([&] { events.push_back("closed"); });

  video->LoadAd(AdRequest::Builder().Build(), "unit-v");
  Step();
  video->Show();
  Step();
  // Finishing twice before a frame has passed must still pay only once.
  ads.FinishRewardedVideo();
  ads.FinishRewardedVideo();
  Step();
  ads.CloseFullScreen();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "rewarded coins", "closed"}));

  events.clear();
  // The same object is loaded again with its handlers still attached, which is why only the event
  // list was cleared.
  video->LoadAd(AdRequest::Builder().Build(), "unit-v");
  Step();
  video->Show();
  Step();
  // Closed without being finished, so the close comes with no reward before it.
  ads.CloseFullScreen();
  Step();
  ads.FinishRewardedVideo();  // too late: it is closed
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "closed"}));
}

TEST_F(AdsSdkTest, HandlersThatThrowAreReportedAndTheFrameGoesOn) {
  auto a = ads.CreateInterstitialAd("a");
  auto b = ads.CreateInterstitialAd("b");
  // The exception leaves a's handler during event dispatch; b's event in the same frame must still
  // arrive.
  a->OnAdLoaded.Add([] { throw std::runtime_error("boom"); });
  bool bLoaded = false;
  b->OnAdLoaded.Add([&] { bLoaded = true; });
  a->LoadAd(AdRequest::Builder().Build());
  b->LoadAd(AdRequest::Builder().Build());
  Step();
  EXPECT_TRUE(bLoaded);
  EXPECT_TRUE(LoggedContains("boom"));
}

TEST(AdsSdkLifetimeTest, AdsOutliveTheirSdkSafely) {
  std::shared_ptr<InterstitialAd> ad;
  {
    FakeAds ads;
    ad = ads.CreateInterstitialAd("unit-i");
    // Left pending on purpose: the SDK is destroyed at the end of this block before a frame could
    // deliver the result.
    ad->LoadAd(AdRequest::Builder().Build());
  }
  // These calls reach an ad whose SDK is gone. They must do nothing, and the ad must not end up
  // loaded.
  ad->LoadAd(AdRequest::Builder().Build());
  ad->Show();
  ad->Destroy();
  EXPECT_FALSE(ad->IsLoaded());
  // With no SDK made, the built-in one never fills.
  auto orphan = AdsSdk::Current().CreateInterstitialAd("x");
  orphan->LoadAd(AdRequest::Builder().Build());
  // No engine runs frames in this test, so the events are dispatched by hand.
  AdsSdk::Current().DispatchEvents();
  EXPECT_FALSE(orphan->IsLoaded());
}

TEST_F(AdsSdkTest, DestroyedAdsRaiseNothing) {
  auto banner = ads.CreateBannerView("unit-b", AdSize::Banner(), BannerView::AdPosition::Top);
  bool loaded = false;
  banner->OnAdLoaded.Add([&] { loaded = true; });
  banner->LoadAd(AdRequest::Builder().Build());
  // Comes before the first frame, while the load is pending. Without it the fake would fill the
  // load in the next step, as it does by default.
  banner->Destroy();
  Step();
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(banner->isVisible());
}

}  // namespace
}  // namespace ka
