/*
 * Checks the save store against real files in a temporary data folder: the exact text and hash it
 * writes, what it makes of edited, broken or out-of-range files, and how its writer thread behaves
 * when the disk is slow or fails. A typical test changes the record in memory, saves, then
 * relaunches by destroying the store and making another that loads the same file. Files made by
 * the tests are signed as the store signs its own, which keeps value repair apart from the tamper
 * flag. The write hook and the test clock are global, so tests that set them also clear them.
 */
#include "progress/save_game_controller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>

#include "core/asset_controller.h"
#include "core/fairness_controller.h"
#include "platform/clock/clock.h"
#include "platform/device/application.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/io/sha256.h"
#include "platform/scene/prefab.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_test_support.h"
#include "progress/shop_item_asset.h"
#include "testkit/engine_fixture.h"
#include "testkit/watchdog.h"

namespace ka {
namespace {

using test::MakeSaveStore;
using test::ReadFile;
using test::WriteFile;

// The fixture provides the folder but no store, so that a test can put a file in place before the
// first load.
class SaveStoreTest : public test::EngineFixture {
 protected:
  test::TempDataFolder folder;

  /// A file as the store writes it: hash over the text up to the hash's member name.
  static std::string Signed(OrderedJson j) {
    // OrderedJson keeps insertion order, so erasing the member and adding it again moves it to the
    // end, where the store writes it. Anything placed after it would lie outside the hash.
    j.erase("HashOfContents");
    j["HashOfContents"] = "";
    // The empty value just holds the place. The hash stops at the member's name, so writing the
    // real value in afterwards does not change the text that was hashed.
    const std::string first = Json::Dump(j);
    j["HashOfContents"] = SaveGameController::ContentHash(first);
    return Json::Dump(j);
  }
  static OrderedJson CurrentRecord() {
    SaveGameData r;
    // Carries the running version, so that a load does not treat the record as one from an older
    // version and turn the rating prompt back on.
    r.Version = Application::version();
    return r.ToJson();
  }
  /// Simulates the next launch: the old store goes, a new one loads the file.
  SaveGameController& Relaunch(SaveGameController& old) {
    // The old store has to be gone first, because a second store made beside a living one removes
    // itself and loads nothing. The reference passed in dangles afterwards, so callers go on with
    // the returned one.
    DestroyImmediate(&old.gameObject());
    return MakeSaveStore(scene());
  }
  /// The files kept beside the record as "GameData.dat.<kind>-<time>".
  std::vector<std::string> KeptAside(const std::string& kind = "unreadable") const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
      if (e.path().filename().string().rfind("GameData.dat." + kind + "-", 0) == 0) out.push_back(e.path().string());
    return out;
  }
};

// ---- Content hash --------------------------------------------------------------------------

TEST(ContentHashTest, CoversTheTextUpToTheLastMemberName) {
  // hashed spells out the stretch of text the hash should cover. It goes through a plain SHA-256
  // for comparison, so the test pins where the hashed part ends.
  struct Case {
    std::string text;
    std::string hashed;
  };
  const Case cases[] = {
      {"{\"a\": 1}", "{\"a\": 1}"},                                  // no name: the whole text
      {"HashOfContents\": \"x\"}", "HashOfContents\": \"x\"}"},      // at the very start: the whole text
      {"{\"HashOfContents\": \"ab\"}", "{\"HashOfContents"},         // stops before the closing quote
      {"{\"v\": \"HashOfContents\", \"HashOfContents\": 1}", "{\"v\": \"HashOfContents\", \"HashOfContents"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveGameController::ContentHash(c.text), Sha256::Hex(c.hashed)) << c.text;
  // Lower-case hex of SHA-256 ("abc" is the standard test vector).
  EXPECT_EQ(SaveGameController::ContentHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// ---- First launch and the file form --------------------------------------------------------

TEST_F(SaveStoreTest, FirstLaunchWritesTheInitialRecordAndReadsItBackUntampered) {
  SaveGameController& store = MakeSaveStore(scene());
  ASSERT_TRUE(Files::Exists(folder.save()));
  EXPECT_FALSE(store.Hacked());

  const std::string text = ReadFile(folder.save());
  ASSERT_FALSE(text.empty());
  // 0xEF is the first byte of the UTF-8 byte-order mark. The cast matters where char is signed:
  // there the byte would compare as a negative number and the check could not fail.
  EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF) << "no byte-order mark";
  const auto json = Json::Parse(text);
  ASSERT_TRUE(json && json->is_object());

  // The order is part of the file form. HashOfContents has to come last, since the hash covers the
  // text before it and members behind it count as tampering.
  const std::vector<std::string> order = {
      "Version", "Score", "HighScore", "GamePlayCounter", "GameOverScoreList", "AlphaModifier",
      "BackgroundMusicEnabled", "SoundEffectsEnabled", "BackgroundMusicVolume", "SoundEffectsVolume",
      "VibrateEnabled", "TutorialEnabled", "CrossPromotionUsedPidList", "AgeRangeType", "CCPAComplianceEnabled",
      "UIRateGameEnabled", "UIRateGameNextShowTime", "Coin", "CurrentEquippedShopItem", "OwnShopItemArray",
      "CurrentMissionType", "MissionCounterArray", "MissionClaimedCounterArray", "AdsDelayCounter",
      "AdsTemporarilyDisabled", "AdsTemporarilyDisabledTimeLeft", "HashOfContents"};
  std::vector<std::string> keys;
  for (const auto& [k, v] : json->items()) keys.push_back(k);
  EXPECT_EQ(keys, order);

  const OrderedJson& j = *json;
  EXPECT_EQ(j["Version"], Application::version());
  EXPECT_EQ(j["OwnShopItemArray"].size(), 50u);
  // The first ball skin is owned from the start and the next one is not, so an array filled with a
  // single value would fail here.
  EXPECT_EQ(j["OwnShopItemArray"][0], true);
  EXPECT_EQ(j["OwnShopItemArray"][1], false);
  EXPECT_EQ(j["MissionCounterArray"].size(), 50u);
  EXPECT_EQ(j["AdsDelayCounter"], 1);
  EXPECT_EQ(j["AdsTemporarilyDisabledTimeLeft"], "03/27/2001 04:13:10 PM");
  // The whole file can be passed in, hash value included, because ContentHash stops at the
  // member's name.
  EXPECT_EQ(j["HashOfContents"], SaveGameController::ContentHash(text));
  // One member per line, indented.
  EXPECT_NE(text.find("\n    \"Score\": 0,\n"), std::string::npos);

  SaveGameController& next = Relaunch(store);
  EXPECT_FALSE(next.Hacked());
  EXPECT_EQ(ReadFile(folder.save()), text) << "loading writes nothing";
}

/// A record with every member away from its initial value, texts that need escaping included.
SaveGameData FilledRecord() {
  SaveGameData r;
  // UTF-8 letters, quotes and a backslash. Together with the newline, tab and control character in
  // the ads time below they cover the escaping the direct writer does itself.
  r.Version = "2.7.1-\xC3\xA9t\xC3\xA9 \"beta\"\\";
  r.Score = -3;
  r.HighScore = std::numeric_limits<int>::max();
  r.GamePlayCounter = 41;
  r.GameOverScoreList = {37, 0, -12, std::numeric_limits<int>::min()};
  r.AlphaModifier = 0.0375f;
  r.BackgroundMusicEnabled = false;
  r.SoundEffectsEnabled = false;
  r.BackgroundMusicVolume = 1e-30f;
  // JSON has no form for NaN. Both writers must give null for it, which the text test checks
  // explicitly.
  r.SoundEffectsVolume = std::numeric_limits<float>::quiet_NaN();
  r.VibrateEnabled = false;
  r.TutorialEnabled = false;
  r.CrossPromotionUsedPidList = {7};
  r.AgeRangeType = 3;
  r.CCPAComplianceEnabled = true;
  r.UIRateGameEnabled = false;
  r.UIRateGameNextShowTime = std::numeric_limits<std::int64_t>::min();
  r.Coin = 23456;
  r.CurrentEquippedShopItem = 12;
  r.OwnShopItemArray.fill(true);
  r.CurrentMissionType = 50;
  for (int i = 0; i < SaveGameData::kArrayLength; ++i) {
    // Each entry differs from its neighbours, 0 to 490 here and 0 to -49 in the claims, so a
    // writer that repeated, skipped or swapped entries would show up.
    r.MissionCounterArray[static_cast<std::size_t>(i)] = 10 * i;
    r.MissionClaimedCounterArray[static_cast<std::size_t>(i)] = -i;
  }
  r.AdsDelayCounter = 0;
  r.AdsTemporarilyDisabled = true;
  r.AdsTemporarilyDisabledTimeLeft = "12/31/2099 11:59:59 PM\n\t\x01";
  r.HashOfContents = std::string(64, 'f');
  return r;
}

TEST(SaveTextTest, TheDirectWriterGivesTheTextOfTheJsonValueByteForByte) {
  // The record at the other extreme: no skin owned, and an empty string where the initial record
  // has a time.
  SaveGameData empty;
  empty.OwnShopItemArray.fill(false);
  empty.AdsTemporarilyDisabledTimeLeft.clear();
  for (const SaveGameData& r : {SaveGameData{}, FilledRecord(), empty}) {
    // Two separate writers must agree: Json::Dump of the JSON value with an indent of 4, and the
    // direct writer. A member added to one of them has to be added to the other in the same place.
    const std::string expected = Json::Dump(r.ToJson(), 4);
    EXPECT_EQ(r.ToJsonText(), expected);
    // It appends, and a kept buffer is rewritten in place.
    std::string kept = "head";
    r.WriteJsonText(kept);
    EXPECT_EQ(kept, "head" + expected);
    kept.clear();
    r.WriteJsonText(kept);
    EXPECT_EQ(kept, expected);
  }
  // The exact spots are checked as well, so that a change affecting both writers alike would still
  // be noticed.
  const std::string filled = FilledRecord().ToJsonText();
  EXPECT_NE(filled.find("\"SoundEffectsVolume\": null,"), std::string::npos) << filled;
  EXPECT_NE(filled.find("\"GameOverScoreList\": [\n        37,\n        0,"), std::string::npos);
  EXPECT_NE(filled.find("\"CrossPromotionUsedPidList\": [\n        7\n    ],"), std::string::npos);
}

TEST_F(SaveStoreTest, ASaveOfAFilledRecordIsTheSignedJsonText) {
  SaveGameController& store = MakeSaveStore(scene());
  store.SaveGameData() = FilledRecord();
  // What a load would repair: NaN never reads back equal, the time must be one and not to come,
  // scores and counters are never below 0, a claim is 0 or 1, the next rating time a date.
  SaveGameData& r = store.SaveGameData();
  r.SoundEffectsVolume = 0.5f;
  r.AdsTemporarilyDisabledTimeLeft = "12/31/1999 11:59:59 PM";
  r.Score = 3;
  r.GameOverScoreList = {37, 0, 12, std::numeric_limits<int>::max()};
  // The largest tick value is still a date, so it must pass through a load unchanged.
  r.UIRateGameNextShowTime = DateTime::kMaxTicks;
  for (int& claimed : r.MissionClaimedCounterArray) claimed = 1;
  for (int i = 0; i < 2; ++i) {  // the second save reuses the kept buffers
    store.SaveGame();
    // Asked straight after SaveGame, so it has to give the outcome of that save even though the
    // writing is done on another thread.
    ASSERT_TRUE(store.LastSaveWritten());
    EXPECT_EQ(ReadFile(folder.save()), Signed(store.SaveGameData().ToJson()));
  }
  // A copy, not a reference: Relaunch destroys the store that owns the record before the
  // comparison below.
  const SaveGameData saved = store.SaveGameData();
  SaveGameController& next = Relaunch(store);
  EXPECT_FALSE(next.Hacked());
  EXPECT_EQ(next.SaveGameData(), saved);
}

TEST_F(SaveStoreTest, FloatsAreWrittenShortAndTicksAsWholeNumbers) {
  SaveGameController& store = MakeSaveStore(scene());
  store.SaveGameData().AlphaModifier = 0.2f;
  store.SaveGameData().SoundEffectsVolume = 0.35f;
  // Needs more digits than a double holds: near this size doubles lie 128 apart, so going through
  // one would lose the 123 at the end.
  store.SaveGameData().UIRateGameNextShowTime = 638'400'000'000'000'123;
  store.SaveGame();
  const std::string text = ReadFile(folder.save());
  // As a double, 0.2f is about 0.200000003. The writer gives the short form instead, which must
  // still read back as the same float, as the check after the relaunch shows.
  EXPECT_NE(text.find("\"AlphaModifier\": 0.2,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"SoundEffectsVolume\": 0.35,"), std::string::npos);
  EXPECT_NE(text.find("\"UIRateGameNextShowTime\": 638400000000000123,"), std::string::npos);

  SaveGameController& next = Relaunch(store);
  EXPECT_FALSE(next.Hacked());
  EXPECT_EQ(next.SaveGameData().AlphaModifier, 0.2f);
  EXPECT_EQ(next.SaveGameData().UIRateGameNextShowTime, 638'400'000'000'000'123);
}

TEST_F(SaveStoreTest, ASecondStoreRemovesItselfAndLoadsNothing) {
  SaveGameController& first = MakeSaveStore(scene());
  first.SaveGameData().Coin = 7;  // not saved: a second load would lose it
  MakeSaveStore(scene());
  // The second store's removal is deferred. Carrying it out now lets the checks below see the
  // final state, with the first store still the instance.
  engine().FlushDestroys();
  EXPECT_EQ(SaveGameController::Instance, &first);
  EXPECT_EQ(first.SaveGameData().Coin, 7);
}

// ---- Tampering -----------------------------------------------------------------------------

TEST_F(SaveStoreTest, AnyEditUpToTheHashNameOrOfTheHashSetsTheTamperFlag) {
  SaveGameController& store = MakeSaveStore(scene());
  store.SaveGameData().Coin = 12;
  store.SaveGame();
  const std::string original = ReadFile(folder.save());
  // The last occurrence is taken because the hashed part ends at the last one. The name has 14
  // characters, so name + 14 is its closing quote, name + 15 the colon and name + 17 the quote
  // that opens the value.
  const std::size_t name = original.rfind("HashOfContents");
  const std::size_t hashValue = original.find('"', name + 16) + 1;

  struct Edit {
    const char* what;
    std::string text;
    bool tampered;
  };
  std::string wideIndent = original;
  wideIndent.insert(original.find("\"Score\""), " ");
  std::string coins = original;
  coins.replace(original.find("\"Coin\": 12"), 10, "\"Coin\": 99");
  std::string renamed = original;
  renamed[name + 13] = 'z';  // "HashOfContentz": the hash is missing
  std::string hash = original;
  // Picks a digit that differs from the one there, so the edit changes the hash whatever it
  // happens to be.
  hash[hashValue] = hash[hashValue] == 'a' ? 'b' : 'a';
  std::string afterName = original;
  // Goes between the closing quote of the name and the colon: still valid JSON, and past the end
  // of the hashed text.
  afterName.insert(name + 15, "  ");  // whitespace after the name is not hashed

  const Edit edits[] = {
      {"unchanged", original, false},
      {"whitespace before the name", wideIndent, true},
      {"a value", coins, true},
      {"the member name", renamed, true},
      {"the hash", hash, true},
      {"whitespace after the name", afterName, false},
  };
  // A pointer, because each relaunch destroys the store before it and the loop has to follow the
  // new one.
  SaveGameController* current = &store;
  for (const Edit& e : edits) {
    WriteFile(folder.save(), e.text);
    current = &Relaunch(*current);
    SaveGameController& next = *current;
    EXPECT_EQ(next.Hacked(), e.tampered) << e.what;
    if (e.tampered) {
      // Nothing reaches the disk for the rest of the run.
      next.SaveGameData().Coin += 5;
      next.SaveGame();
      EXPECT_FALSE(next.LastSaveWritten());
      EXPECT_EQ(ReadFile(folder.save()), e.text) << e.what;
      // A tampered record is still played on in memory: the edited 99 coins become 104, and in the
      // other tampered cases the 12 become 17.
      EXPECT_EQ(next.SaveGameData().Coin, e.text == coins ? 104 : 17) << "the record is still used";
    }
  }
}

TEST_F(SaveStoreTest, MembersAfterTheHashCountAsTampering) {
  // The hash does not cover what follows its own member, so each text below still carries a
  // matching hash. The flag must come from a separate check for members after it.
  OrderedJson j = CurrentRecord();
  j["Coin"] = 40;
  const std::string signedText = Signed(j);
  const std::size_t end = signedText.rfind('}');
  struct Case {
    const char* what;
    std::string appended;
    int coins;  // in memory: a tampered record is used all the same
  };
  const Case cases[] = {
      {"a repeated name, whose value the reader keeps", ",\n    \"Coin\": 999999\n", 999999},
      {"a member the record does not have", ",\n    \"Extra\": 1\n", 40},
      {"an object", ",\n    \"Nested\": {\"Coin\": 5}\n", 40},
  };
  SaveGameController* store = &MakeSaveStore(scene());
  for (const Case& c : cases) {
    // end is the closing brace and the character before it a newline. Cutting both off puts the
    // appended comma straight behind the hash value.
    const std::string text = signedText.substr(0, end - 1) + c.appended + "}";
    // Makes sure the text is valid JSON. Otherwise the load would take the path for unreadable
    // files and the test would say nothing about the flag.
    ASSERT_TRUE(Json::Parse(text).has_value()) << c.what;
    WriteFile(folder.save(), text);
    store = &Relaunch(*store);
    EXPECT_TRUE(store->Hacked()) << c.what;
    EXPECT_EQ(store->SaveGameData().Coin, c.coins) << c.what;
    store->SaveGame();
    EXPECT_FALSE(store->LastSaveWritten()) << c.what;
    EXPECT_EQ(ReadFile(folder.save()), text) << c.what << ": a tampered file is never touched";
  }
  EXPECT_TRUE(LoggedContains("Members follow the content hash"));

  // The counterpart: with the extra members gone the same record loads untampered, so nothing else
  // in it set the flag.
  WriteFile(folder.save(), signedText);  // the same record, nothing after the hash
  EXPECT_FALSE(Relaunch(*store).Hacked());
}

TEST_F(SaveStoreTest, AnOlderVersionLoadsUntamperedAndMayAskForARatingAgain) {
  OrderedJson old = CurrentRecord();
  old["Version"] = "0.0.1";
  // The player has switched the prompt off, or rated. Loading a record from another version turns
  // it on again in memory, while the coins stay as they were.
  old["UIRateGameEnabled"] = false;
  old["Coin"] = 40;
  const std::string text = Signed(old);
  WriteFile(folder.save(), text);

  SaveGameController& store = MakeSaveStore(scene());
  EXPECT_FALSE(store.Hacked());
  EXPECT_TRUE(store.SaveGameData().UIRateGameEnabled);
  EXPECT_EQ(store.SaveGameData().Coin, 40);
  EXPECT_EQ(ReadFile(folder.save()), text) << "nothing is saved on load";

  store.SaveGame();
  // The new version number reaches the file with the first save after the load, not with the load
  // itself.
  EXPECT_NE(ReadFile(folder.save()).find("\"Version\": \"" + Application::version() + "\""), std::string::npos);
}

// ---- Broken files --------------------------------------------------------------------------

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAsideAndReplaced) {
  // A cut-off object, an empty file, valid JSON that is not an object, and raw bytes. The last one
  // is given with its length because it starts with a zero byte, where the plain string
  // constructor would stop.
  const std::string cases[] = {"{ \"Score\": 3,", "", "[1, 2, 3]", "null", std::string("\x00\xff\xfe garbage", 12)};
  SaveGameController* current = &MakeSaveStore(scene());
  for (const std::string& broken : cases) {
    // Clears what the case before left behind, so that the count of one below belongs to this
    // case.
    for (const auto& f : KeptAside()) std::filesystem::remove(f);
    WriteFile(folder.save(), broken);
    current = &Relaunch(*current);
    SaveGameController& store = *current;

    // An unreadable file is not tampering. The flag would block all saves, while here the store
    // starts afresh and goes on saving.
    EXPECT_FALSE(store.Hacked());
    EXPECT_EQ(store.SaveGameData().Coin, 0);
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u) << "case " << testing::PrintToString(broken);
    EXPECT_EQ(ReadFile(kept[0]), broken) << "the player's bytes are kept whole";
    const auto fresh = Json::Parse(ReadFile(folder.save()));
    ASSERT_TRUE(fresh && fresh->is_object());
    // 1 is the initial ads delay, which shows that the file now holds a complete new record.
    EXPECT_EQ((*fresh)["AdsDelayCounter"], 1);
  }
  EXPECT_TRUE(LoggedContains("Kept as"));
}

TEST_F(SaveStoreTest, AnythingButAFileInTheRecordsPlaceIsKeptAsideAndANewRecordSaved) {
  // Both names exist on disk but cannot be read as a record. The pipe is the harder one: opening a
  // pipe to read normally waits for a writer, so a store that simply opened it would hang here.
  const std::string kinds[] = {"folder", "pipe"};
  SaveGameController* store = nullptr;
  for (const std::string& kind : kinds) {
    // remove_all rather than remove, because what was kept aside can be a folder with a file in
    // it.
    for (const auto& f : KeptAside()) std::filesystem::remove_all(f);
    std::filesystem::remove(folder.save());
    if (kind == "folder") {
      std::filesystem::create_directory(folder.save());
      WriteFile(folder.save() + "/inside", "kept");
    } else {
      ASSERT_EQ(mkfifo(folder.save().c_str(), 0644), 0);
    }
    // In the first round there is no store yet, so the very first load meets the folder. Later
    // rounds go through a relaunch.
    store = store ? &Relaunch(*store) : &MakeSaveStore(scene());
    EXPECT_FALSE(store->Hacked()) << kind;
    ASSERT_TRUE(Files::Exists(folder.save())) << kind << ": a new record is in its place";
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u) << kind;
    if (kind == "folder") {
      EXPECT_EQ(ReadFile(kept[0] + "/inside"), "kept");
    }
    store->SaveGameData().Coin = 9;
    store->SaveGame();
    EXPECT_TRUE(store->LastSaveWritten()) << kind << ": saves reach the disk again";
    store = &Relaunch(*store);
    EXPECT_EQ(store->SaveGameData().Coin, 9) << kind;
  }
}

TEST_F(SaveStoreTest, LoadedValuesAreMadeSafeAndRepairsKeepTheFileAside) {
  // A chain of ten missions, three ball skins and fairness modifiers up to 0.2.
  auto chain = std::make_shared<MissionAsset>();
  // Keys 0 to 9. The value 10 therefore means one past the last mission, a finished chain that is
  // kept, while 12 lies outside the table and falls back to 0.
  for (int m = 0; m < 10; ++m) chain->MissionDictionary[static_cast<MissionController::MissionType>(m)] = {};
  auto skins = std::make_shared<ShopItemAsset>();
  for (int k = 0; k < 3; ++k) skins->ShopItemDictionary[static_cast<UIShop::ShopItemType>(k)] = {};
  AssetController& assets = scene().CreateObject("AssetController").AddComponent<AssetController>();
  assets.SetMissionAsset(chain);
  assets.SetShopItemAsset(skins);
  GameObject& fairnessObject = scene().CreateObject("FairnessController");
  fairnessObject.SetActive(false);  // wakes once its setting is in place
  fairnessObject.AddComponent<FairnessController>()._maximumFairnessModifier = 0.2f;
  fairnessObject.SetActive(true);
  // The same limits as the scene's tables and tuning, stated separately, so that each loaded
  // record can be checked as a whole and not just in the member its case edits.
  SaveGameData::KeyRules rules;
  rules.isMissionKey = [&chain](int m) { return chain->Find(static_cast<MissionController::MissionType>(m)) != nullptr; };
  rules.isShopItemKey = [&skins](int k) { return skins->Find(k) != nullptr; };
  rules.maximumAlphaModifier = 0.2f;
  // A fixed time makes "in the future" definite: a start later than 9:30 on 1 June 2030 is brought
  // back to it, an earlier one stays.
  Clock::SetNowForTesting(DateTime{2030, 6, 1, 9, 30, 0, 0});
  constexpr int kMost = std::numeric_limits<int>::max();

  // edit changes a valid record before it is signed, and check looks at the result in memory.
  // repaired is false where the file's values are acceptable as they stand, and then the load must
  // not write anything.
  struct Case {
    const char* what;
    std::function<void(OrderedJson&)> edit;
    std::function<void(const SaveGameData&)> check;
    bool repaired = true;  // the file as it was is kept aside and the repaired record saved
  };
  const Case cases[] = {
      {"short arrays are padded with initial values",
       [](OrderedJson& j) {
         // Entries that are present stay, even the first skin marked as not owned, which differs
         // from its initial value. Just the missing tail is filled in.
         j["OwnShopItemArray"] = {false, true};
         j["MissionCounterArray"] = {4};
       },
       [](const SaveGameData& r) {
         EXPECT_FALSE(r.OwnShopItemArray[0]);
         EXPECT_TRUE(r.OwnShopItemArray[1]);
         EXPECT_FALSE(r.OwnShopItemArray[49]);
         EXPECT_EQ(r.MissionCounterArray[0], 4);
         EXPECT_EQ(r.MissionCounterArray[49], 0);
       }},
      {"long arrays are cut",
       [](OrderedJson& j) { j["MissionClaimedCounterArray"] = std::vector<int>(80, 1); },
       [](const SaveGameData& r) { EXPECT_EQ(r.MissionClaimedCounterArray[49], 1); }},
      {"long lists keep the newest entries",
       [](OrderedJson& j) {
         // The two lists grow at opposite ends, so cutting them keeps opposite ends too: the first
         // 10 scores, and the last 256 ids, which are 744 to 999.
         std::vector<int> scores(10'000), pids(1'000);
         for (int i = 0; i < 10'000; ++i) scores[static_cast<std::size_t>(i)] = i;  // newest first
         for (int i = 0; i < 1'000; ++i) pids[static_cast<std::size_t>(i)] = i;       // newest last
         j["GameOverScoreList"] = scores;
         j["CrossPromotionUsedPidList"] = pids;
       },
       [](const SaveGameData& r) {
         EXPECT_EQ(r.GameOverScoreList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
         ASSERT_EQ(r.CrossPromotionUsedPidList.size(), SaveGameData::kCrossPromotionUsedPidListLength);
         EXPECT_EQ(r.CrossPromotionUsedPidList.front(), 1'000 - 256);
         EXPECT_EQ(r.CrossPromotionUsedPidList.back(), 999);
       }},
      {"a list longer than any record's is read no further than its first 65536 entries",
       [](OrderedJson& j) {
         // Two limits apply one after the other. Reading stops after entries 0 to 65535, and of
         // those the last 256 are kept, so the list begins at 65280 and not at 99744.
         std::vector<int> pids(100'000);
         for (int i = 0; i < 100'000; ++i) pids[static_cast<std::size_t>(i)] = i;
         j["CrossPromotionUsedPidList"] = pids;
         j["MissionCounterArray"][0] = {{1, 2}, 3};  // nothing in a record lies deeper than its lists
         j["OwnShopItemArray"][5] = true;             // members after the list are read whole
       },
       [](const SaveGameData& r) {
         ASSERT_EQ(r.CrossPromotionUsedPidList.size(), SaveGameData::kCrossPromotionUsedPidListLength);
         EXPECT_EQ(r.CrossPromotionUsedPidList.front(), 65'536 - 256);
         EXPECT_EQ(r.CrossPromotionUsedPidList.back(), 65'535);
         EXPECT_EQ(r.MissionCounterArray[0], 0);
         EXPECT_TRUE(r.OwnShopItemArray[5]);
       }},
      {"an unknown age range", [](OrderedJson& j) { j["AgeRangeType"] = 9; },
       [](const SaveGameData& r) { EXPECT_EQ(r.AgeRangeType, 0); }},
      {"a negative age range", [](OrderedJson& j) { j["AgeRangeType"] = -1; },
       [](const SaveGameData& r) { EXPECT_EQ(r.AgeRangeType, 0); }},
      {"a mission outside the table", [](OrderedJson& j) { j["CurrentMissionType"] = 12; },
       [](const SaveGameData& r) { EXPECT_EQ(r.CurrentMissionType, 0); }},
      {"past the last mission: the chain is complete", [](OrderedJson& j) { j["CurrentMissionType"] = 10; },
       [](const SaveGameData& r) { EXPECT_EQ(r.CurrentMissionType, 10); }, false},
      {"a ball skin outside the table", [](OrderedJson& j) { j["CurrentEquippedShopItem"] = 3; },
       [](const SaveGameData& r) { EXPECT_EQ(r.CurrentEquippedShopItem, 0); }},
      {"a float too large for the record", [](OrderedJson& j) { j["BackgroundMusicVolume"] = 1e300; },
       [](const SaveGameData& r) { EXPECT_EQ(r.BackgroundMusicVolume, 1.0f); }},
      {"an ads time that does not parse", [](OrderedJson& j) { j["AdsTemporarilyDisabledTimeLeft"] = "soon"; },
       [](const SaveGameData& r) { EXPECT_EQ(r.AdsTemporarilyDisabledTimeLeft, "03/27/2001 04:13:10 PM"); }},
      {"members of another type",
       [](OrderedJson& j) {
         j["Score"] = "lots";
         // 1.5 is a number but not a whole one, so it counts as a wrong type and the initial value
         // is used. It is not rounded.
         j["Coin"] = 1.5;
         j["VibrateEnabled"] = 0;
       },
       [](const SaveGameData& r) {
         EXPECT_EQ(r.Score, 0);
         EXPECT_EQ(r.Coin, 0);
         EXPECT_TRUE(r.VibrateEnabled);
       }},
      {"whole numbers written as floats",
       [](OrderedJson& j) {
         j["Coin"] = 1234.0;
         j["GameOverScoreList"] = {5.0, 3};
         j["MissionCounterArray"][3] = 7.0;
         // This value is a multiple of 128, so a double holds it exactly and the tick count comes
         // back unchanged.
         j["UIRateGameNextShowTime"] = 638'400'000'000'000'000.0;
       },
       [](const SaveGameData& r) {
         EXPECT_EQ(r.Coin, 1234);
         EXPECT_EQ(r.GameOverScoreList, (std::vector<int>{5, 3}));
         EXPECT_EQ(r.MissionCounterArray[3], 7);
         EXPECT_EQ(r.UIRateGameNextShowTime, 638'400'000'000'000'000);
       },
       false},
      {"integers out of range saturate",
       [](OrderedJson& j) {
         j["HighScore"] = 5'000'000'000LL;
         j["Coin"] = 1e12;
         j["GameOverScoreList"] = {1e20, 4};
         // The largest unsigned 64-bit number. Read as a signed one it would be -1 and end up as
         // 0, whereas it has to saturate at the top.
         j["MissionCounterArray"][2] = 18'446'744'073'709'551'615ULL;
       },
       [&](const SaveGameData& r) {
         EXPECT_EQ(r.HighScore, kMost);
         EXPECT_EQ(r.Coin, kMost);
         EXPECT_EQ(r.GameOverScoreList, (std::vector<int>{kMost, 4}));
         EXPECT_EQ(r.MissionCounterArray[2], kMost);
       }},
      {"coins, scores and counters are never below 0",
       [](OrderedJson& j) {
         j["Coin"] = -5;
         j["Score"] = -1;
         j["HighScore"] = -5'000'000'000LL;
         j["GamePlayCounter"] = -3;
         j["GameOverScoreList"] = {-4, 2};
         j["MissionCounterArray"][0] = -9;
       },
       [](const SaveGameData& r) {
         EXPECT_EQ(r.Coin, 0);
         EXPECT_EQ(r.Score, 0);
         EXPECT_EQ(r.HighScore, 0);
         EXPECT_EQ(r.GamePlayCounter, 0);
         EXPECT_EQ(r.GameOverScoreList, (std::vector<int>{0, 2}));
         EXPECT_EQ(r.MissionCounterArray[0], 0);
       }},
      {"a claim is 0 or 1",
       [](OrderedJson& j) {
         j["MissionClaimedCounterArray"][0] = 5;
         j["MissionClaimedCounterArray"][1] = -1;
       },
       [](const SaveGameData& r) {
         EXPECT_EQ(r.MissionClaimedCounterArray[0], 1);
         EXPECT_EQ(r.MissionClaimedCounterArray[1], 0);
       }},
      {"volumes are within 0 and 1",
       [](OrderedJson& j) {
         j["BackgroundMusicVolume"] = 7.5;
         j["SoundEffectsVolume"] = -0.5;
       },
       [](const SaveGameData& r) {
         EXPECT_EQ(r.BackgroundMusicVolume, 1.0f);
         EXPECT_EQ(r.SoundEffectsVolume, 0.0f);
       }},
      {"the ads delay only counts down from its start",
       [](OrderedJson& j) { j["AdsDelayCounter"] = 1000; },
       [](const SaveGameData& r) { EXPECT_EQ(r.AdsDelayCounter, 1); }},
      {"a negative ads delay", [](OrderedJson& j) { j["AdsDelayCounter"] = -3; },
       [](const SaveGameData& r) { EXPECT_EQ(r.AdsDelayCounter, 0); }},
      {"the fairness modifier stays within its tuning",
       [](OrderedJson& j) { j["AlphaModifier"] = 50.0; },
       [](const SaveGameData& r) { EXPECT_EQ(r.AlphaModifier, 0.2f); }},
      {"a negative fairness modifier", [](OrderedJson& j) { j["AlphaModifier"] = -1.0; },
       [](const SaveGameData& r) { EXPECT_EQ(r.AlphaModifier, 0.0f); }},
      {"the rating prompt's next time is a date", [](OrderedJson& j) {
         j["UIRateGameNextShowTime"] = std::numeric_limits<std::int64_t>::min();
       },
       [](const SaveGameData& r) { EXPECT_EQ(r.UIRateGameNextShowTime, 0); }},
      {"an ad-free hour begun in the future begins now",
       [](OrderedJson& j) {
         j["AdsTemporarilyDisabled"] = true;
         j["AdsTemporarilyDisabledTimeLeft"] = "12/31/2099 11:59:59 PM";
       },
       [](const SaveGameData& r) {
         EXPECT_TRUE(r.AdsTemporarilyDisabled);
         EXPECT_EQ(r.AdsTemporarilyDisabledTimeLeft, "06/01/2030 09:30:00 AM");
       }},
      {"an ad-free hour that has begun is kept",
       [](OrderedJson& j) {
         j["AdsTemporarilyDisabled"] = true;
         j["AdsTemporarilyDisabledTimeLeft"] = "06/01/2030 09:10:00 AM";
       },
       [](const SaveGameData& r) { EXPECT_EQ(r.AdsTemporarilyDisabledTimeLeft, "06/01/2030 09:10:00 AM"); }, false},
  };
  SaveGameController* store = &MakeSaveStore(scene());
  for (const Case& c : cases) {
    for (const auto& f : KeptAside("repaired")) std::filesystem::remove(f);
    OrderedJson j = CurrentRecord();
    // Set before the case's edit, so a case that is about coins can overwrite it. The check
    // further down is skipped for those cases.
    j["Coin"] = 321;  // earned: it survives every repair
    c.edit(j);
    // Signed after the edit, so the hash matches and the load has to treat the odd value as
    // something to repair, not as tampering.
    const std::string text = Signed(j);
    WriteFile(folder.save(), text);
    store = &Relaunch(*store);
    EXPECT_FALSE(store->Hacked()) << c.what;
    c.check(store->SaveGameData());
    EXPECT_TRUE(store->SaveGameData().WithinRules(rules)) << c.what;
    if (j["Coin"] == 321) {
      EXPECT_EQ(store->SaveGameData().Coin, 321) << c.what;
    }

    const auto kept = KeptAside("repaired");
    if (c.repaired) {
      ASSERT_EQ(kept.size(), 1u) << c.what;
      EXPECT_EQ(ReadFile(kept[0]), text) << c.what << ": the file as it was";
      // The repaired record is already on disk at this point, written by the load and not by a
      // save of the test.
      EXPECT_EQ(ReadFile(folder.save()), store->SaveGameData().ToJsonText()) << c.what << ": the repaired record";
    } else {
      EXPECT_TRUE(kept.empty()) << c.what;
      EXPECT_EQ(ReadFile(folder.save()), text) << c.what << ": nothing is saved on load";
    }
    // The record reads back the same, with nothing left to repair.
    store->SaveGame();
    EXPECT_TRUE(store->LastSaveWritten()) << c.what;
    // Copied because the relaunch destroys the store that holds it.
    const SaveGameData saved = store->SaveGameData();
    store = &Relaunch(*store);
    EXPECT_FALSE(store->Hacked()) << c.what;
    EXPECT_TRUE(store->SaveGameData() == saved) << c.what;
    // The second load must not keep another file aside. If a repair gave a value that itself needs
    // repair, the count would rise here and again with each launch.
    EXPECT_EQ(KeptAside("repaired").size(), kept.size()) << c.what;
  }
  // Gives the real time back to the tests that follow, since the clock is global.
  Clock::SetNowForTesting(std::nullopt);
}

TEST_F(SaveStoreTest, AnInfiniteNumberReadsAsTheNearestValueAndTheFlagFollowsTheHash) {
  std::string text = Signed(CurrentRecord());
  // Done in the text because no JSON value could hold it: 1e999 is beyond the range of a double.
  // The length of 20 covers the quoted name, the colon, the space and "0.0".
  text.replace(text.find("\"AlphaModifier\": 0.0"), 20, "\"AlphaModifier\": 1e999");
  text.replace(text.find("\"Coin\": 0"), 9, "\"Coin\": 1e999");
  const std::size_t hashAt = text.find('"', text.rfind("HashOfContents") + 16) + 1;
  std::string resigned = text;
  // The hash is 64 hex digits and is replaced in place. With it the edited numbers count as the
  // store's own, while text keeps the old hash for the second half of the test.
  resigned.replace(hashAt, 64, SaveGameController::ContentHash(text));

  WriteFile(folder.save(), resigned);
  SaveGameController& store = MakeSaveStore(scene());
  EXPECT_FALSE(store.Hacked());
  EXPECT_EQ(store.SaveGameData().AlphaModifier, 0.0f) << "a float out of range keeps its initial value";
  EXPECT_EQ(store.SaveGameData().Coin, std::numeric_limits<int>::max()) << "an integer saturates";
  store.SaveGame();
  EXPECT_TRUE(Json::Parse(ReadFile(folder.save())).has_value()) << "the next save is valid JSON";

  WriteFile(folder.save(), text);  // the same value, but the hash no longer matches
  SaveGameController& tampered = Relaunch(store);
  EXPECT_TRUE(tampered.Hacked()) << "mending in memory does not clear the flag";
  EXPECT_EQ(tampered.SaveGameData().AlphaModifier, 0.0f);
  EXPECT_EQ(ReadFile(folder.save()), text) << "a tampered file is never touched";
}

TEST_F(SaveStoreTest, NamesTheRecordDoesNotHaveAreReadPastWithoutCostingWhatItEarned) {
  // 100,000 unknown names before the earned members, and a number too large for a double that
  // makes the reader read the text a second time.
  SaveGameData earned;
  earned.Version = Application::version();
  earned.Coin = 4321;
  std::string text = Signed(earned.ToJson());
  std::string unknown;
  for (int i = 0; i < 100000; ++i) unknown += "  \"Unknown" + std::to_string(i) + "\": [1, 2],\n";
  // Goes in right after the line with the opening brace, so the reader has to get through all the
  // unknown names before it reaches the coins.
  text.insert(text.find('\n') + 1, unknown);
  text.replace(text.find("\"AlphaModifier\": 0.0"), 20, "\"AlphaModifier\": 1e999");
  const std::size_t hashAt = text.find('"', text.rfind("HashOfContents") + 16) + 1;
  // Signed again after both edits, since each of them changed the hashed part. With the old hash
  // the record would count as tampered.
  text.replace(hashAt, 64, SaveGameController::ContentHash(text));

  WriteFile(folder.save(), text);
  SaveGameController& store = MakeSaveStore(scene());
  EXPECT_FALSE(store.Hacked());
  EXPECT_EQ(store.SaveGameData().Coin, 4321);
}

// ---- Writing -------------------------------------------------------------------------------

TEST_F(SaveStoreTest, ACrashDuringASaveLeavesThePreviousFileWhole) {
  SaveGameController& store = MakeSaveStore(scene());
  store.SaveGameData().Coin = 5;
  store.SaveGame();
  const std::string before = ReadFile(folder.save());

  // Returning false stops the write at that stage. The temp file is complete then but has not
  // taken the place of the record, as if the game had died in between.
  Files::SetWriteHookForTesting([](Files::WriteStage stage, const std::string&) { return stage != Files::WriteStage::TempWritten; });
  store.SaveGameData().Coin = 6;
  store.SaveGame();
  // Waits until the writer is through before the hook is taken away. Otherwise the hook could be
  // gone when the writer reaches that stage, and the save would succeed.
  store.FlushSave();  // the writer thread plays the crash
  Files::SetWriteHookForTesting(nullptr);

  EXPECT_FALSE(store.LastSaveWritten());
  EXPECT_EQ(ReadFile(folder.save()), before);
  EXPECT_EQ(store.SaveGameData().Coin, 6) << "the game goes on with the record in memory";
  SaveGameController& next = Relaunch(store);
  EXPECT_FALSE(next.Hacked());
  // The 6 coins are lost with the interrupted save, and the file from the save before loads
  // without a tamper flag.
  EXPECT_EQ(next.SaveGameData().Coin, 5);
}

TEST_F(SaveStoreTest, AnUnwritableDataFolderErasesOnceAndRunsOnTheRecordInMemory) {
  // A plain file where the data folder should be: nothing can be created below it, even as root.
  const std::string blocker = folder.path() + "/blocker";
  WriteFile(blocker, "x");
  Files::SetDataFolder(blocker + "/data");

  SaveGameController& store = MakeSaveStore(scene());
  EXPECT_FALSE(store.Hacked());
  EXPECT_FALSE(store.LastSaveWritten());
  EXPECT_EQ(store.SaveGameData().AdsDelayCounter, 1);
  EXPECT_TRUE(store.SaveGameData().OwnShopItemArray[0]);
  EXPECT_TRUE(LoggedContains("runs on the record in memory"));

  store.SaveGameData().Coin = 3;  // later saves fail the same way, and the game goes on
  store.SaveGame();
  store.SaveGame();
  EXPECT_EQ(store.SaveGameData().Coin, 3);
  // Reported once, not on every save.
  int fileLines = 0;
  int saveLines = 0;
  // Both levels are searched, so a repeated report is counted whichever level it is logged at.
  // Each comparison adds 1 when it is true.
  for (const auto& type : {LogType::Warning, LogType::Error}) {
    for (const auto& m : Logged(type)) {
      fileLines += m.rfind("FILEIO: ", 0) == 0;
      saveLines += m.find("Failed to write the record") != std::string::npos;
    }
  }
  EXPECT_EQ(fileLines, 1);
  EXPECT_EQ(saveLines, 1);
}

// ---- The writer thread ---------------------------------------------------------------------

/// Holds the writer thread at its first write's temp file until released, so a test sees what
/// the game does while the disk is slow.
class HeldWriter {
 public:
  HeldWriter() {
    Files::SetWriteHookForTesting([this](Files::WriteStage stage, const std::string&) {
      // Other stages pass straight through, so a write is held with its temp file written and the
      // record's file not yet replaced.
      if (stage != Files::WriteStage::TempWritten) return true;
      std::unique_lock lock(_mutex);
      _held = true;
      _changed.notify_all();
      // Waiting gives up the mutex, so Release can take it from the test's thread. _released stays
      // true, so later writes go through without stopping, and a release that comes first is not
      // missed.
      _changed.wait(lock, [this] { return _released; });
      return true;
    });
  }
  // The hook captures this, so it has to be removed before the mutex and the flags it uses are
  // destroyed.
  ~HeldWriter() { Files::SetWriteHookForTesting(nullptr); }  // after the store's writes finished
  void WaitUntilHeld() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _held; });
  }
  void Release() {
    const std::lock_guard lock(_mutex);
    _released = true;
    _changed.notify_all();
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _held = false;
  bool _released = false;
};

TEST_F(SaveStoreTest, SavesFasterThanTheDiskCoalesceAndTheFileEndsWithTheNewest) {
  SaveGameController& store = MakeSaveStore(scene());
  const std::string before = ReadFile(folder.save());
  // Making the store has already written a record, so the writes of this test are counted from
  // here.
  const std::uint64_t writtenBefore = store.Writer().written();
  HeldWriter disk;
  const test::Watchdog dog(std::chrono::seconds(20), "saves while the disk does not answer");  // a frame that waits hangs
  store.SaveGameData().Coin = 1;
  store.SaveGame();
  // Makes sure the writer has taken the first save. Otherwise the saves below could replace it
  // while it waits, and the counts at the end would vary from run to run.
  disk.WaitUntilHeld();  // the first save is on its way to the disk, which does not answer
  for (int coin = 2; coin <= 50; ++coin) {
    store.SaveGameData().Coin = coin;
    store.SaveGame();  // returns while the disk is stuck: the frame never waits for it
    Step();
  }
  EXPECT_EQ(Files::ReadAllText(folder.save()), before) << "nothing is on disk yet";
  disk.Release();
  store.FlushSave();
  EXPECT_TRUE(store.LastSaveWritten());
  // One write for coin 1 and one for coin 50. Of the 49 saves made while the disk was stuck, each
  // new one replaced the one waiting, which makes 48 coalesced.
  EXPECT_EQ(store.Writer().written() - writtenBefore, 2u) << "the held save, then only the newest";
  EXPECT_EQ(store.Writer().coalesced(), 48u);
  EXPECT_EQ(Files::ReadAllText(folder.save()), Signed(store.SaveGameData().ToJson()));
  EXPECT_FALSE(Files::Exists(Files::TempPathFor(folder.save())));
  EXPECT_EQ(Relaunch(store).SaveGameData().Coin, 50);
}

TEST_F(SaveStoreTest, ASaveInFlightIsFinishedWhenTheGameGoesToTheBackgroundAndWhenTheStoreGoes) {
  // A slow disk: without the finish, the file would still hold the coins before.
  Files::SetWriteHookForTesting([](Files::WriteStage stage, const std::string&) {
    if (stage == Files::WriteStage::TempWritten) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
  });
  struct Case {
    const char* what;
    std::function<void(SaveGameController&)> leave;
  };
  const Case cases[] = {
      {"to the background", [this](SaveGameController&) { engine().ApplicationPause(true); }},
      {"the store goes (the game exits)", [this](SaveGameController& store) { DestroyImmediate(&store.gameObject()); }},
  };
  int coin = 100;
  for (const Case& c : cases) {
    SaveGameController& store = MakeSaveStore(scene());
    // A new number for each case, so a file left by the case before cannot pass for this one's
    // save.
    store.SaveGameData().Coin = ++coin;
    store.SaveGame();
    // Taken before leaving, because in the second case the store and its record no longer exist
    // afterwards.
    const std::string newest = Signed(store.SaveGameData().ToJson());
    c.leave(store);
    EXPECT_EQ(Files::ReadAllText(folder.save()), newest) << c.what;  // read without waiting for the writer
    engine().ApplicationPause(false);
    // After the first case the store is still alive and has to go, or the one made next would
    // remove itself. After the second there is none left.
    if (SaveGameController::Instance) DestroyImmediate(&SaveGameController::Instance->gameObject());
  }
  Files::SetWriteHookForTesting(nullptr);
}

TEST_F(SaveStoreTest, AFailedWriteOnTheWriterThreadIsReportedByTheNextFrame) {
  SaveGameController& store = MakeSaveStore(scene());
  // The data folder turns into a file once the store has loaded: the temp file cannot be made.
  std::filesystem::remove_all(folder.path());
  WriteFile(folder.path(), "x");
  store.SaveGameData().Coin = 4;
  store.SaveGame();
  bool reported = false;
  // A bounded wait: 500 frames with 2 ms between them give the writer about a second. The loop
  // ends with the first frame that logs the failure.
  for (int frame = 0; frame < 500 && !reported; ++frame) {
    Step();
    reported = LoggedContains("Failed to write the record");
    if (!reported) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(reported) << "no one asked, yet the frame told it";
  EXPECT_TRUE(LoggedContains("FILEIO: [" + folder.save() + ".tmp] Failed to create temporary file"));
  EXPECT_FALSE(store.LastSaveWritten());
  EXPECT_EQ(store.SaveGameData().Coin, 4) << "the game goes on with the record in memory";
  // Turns the file back into a folder. A failed save must not stop later ones, so the next save
  // has to succeed without a relaunch.
  std::filesystem::remove(folder.path());
  std::filesystem::create_directory(folder.path());
  store.SaveGame();
  EXPECT_TRUE(store.LastSaveWritten()) << "saves reach the disk again";
}

// ---- Reset ---------------------------------------------------------------------------------

TEST_F(SaveStoreTest, ResetGameKeepsVersionRatingStateAndAdsDelayAndCallsOutInOrder) {
  SaveGameController& store = MakeSaveStore(scene());

  // Most members are moved away from their initial values, so that a reset that forgot one of
  // these would show up in the comparison.
  SaveGameData& r = store.SaveGameData();
  r.Version = "9.9";
  r.Score = 5;
  r.HighScore = 80;
  r.GamePlayCounter = 3;
  r.GameOverScoreList = {5, 4};
  r.AlphaModifier = 0.1f;
  r.BackgroundMusicEnabled = false;
  r.SoundEffectsVolume = 0.3f;
  r.VibrateEnabled = false;
  r.TutorialEnabled = false;
  r.CrossPromotionUsedPidList = {7};
  r.AgeRangeType = 2;
  r.CCPAComplianceEnabled = true;
  r.UIRateGameEnabled = false;
  r.UIRateGameNextShowTime = 123;
  r.Coin = 300;
  r.CurrentEquippedShopItem = 1;
  r.OwnShopItemArray[1] = true;
  r.CurrentMissionType = 4;
  r.MissionCounterArray[4] = 9;
  r.MissionClaimedCounterArray[3] = 1;
  r.AdsDelayCounter = 0;
  r.AdsTemporarilyDisabled = true;
  r.AdsTemporarilyDisabledTimeLeft = "01/02/2030 01:00:00 AM";
  r.HashOfContents = "kept";

  r.ResetGame();

  // Starts from an untouched record and sets just what a reset keeps. The ads delay stays at 0
  // although it starts at 1, while the other ads fields go back to their initial values.
  SaveGameData expected;
  expected.Version = "9.9";
  expected.UIRateGameEnabled = false;
  expected.UIRateGameNextShowTime = 123;
  expected.AdsDelayCounter = 0;
  expected.HashOfContents = "kept";
  EXPECT_TRUE(r == expected);

  // With a mission chain the reset starts it over at the first mission; the save the chain makes
  // then shows the arrays reset before it and the ads fields still as they were.
  auto chain = std::make_shared<MissionAsset>();
  // With a goal of 10 the 9 points set below are one short of done, so mission 5 is still current
  // when the chain starts up.
  for (int m = 0; m < 5; ++m) chain->MissionDictionary[static_cast<MissionController::MissionType>(m)].MaxCounter = 10;
  scene().CreateObject("AssetController").AddComponent<AssetController>().SetMissionAsset(chain);
  MissionController& missions = scene().CreateObject("MissionController").AddComponent<MissionController>();
  r = FilledRecord();
  r.CurrentMissionType = 4;
  r.MissionCounterArray[4] = 9;
  // The frame has to run before the reset, so that the chain really stands at mission 5 and its
  // move back to mission 1 can be seen.
  Step();  // the chain takes its place from the record
  ASSERT_EQ(missions.CurrentMissionType(), MissionController::MissionType::Mission5);
  ASSERT_EQ(chain->Find(MissionController::MissionType::Mission5)->CurrentCounter, 9);
  r.ResetGame();
  EXPECT_EQ(missions.CurrentMissionType(), MissionController::MissionType::Mission1);
  EXPECT_EQ(chain->Find(MissionController::MissionType::Mission5)->CurrentCounter, 0);
  // The file is a snapshot from the middle of ResetGame, written when the chain starts over. No
  // save comes after it, so it shows which members had been reset by then.
  const auto saved = Json::Parse(ReadFile(folder.save()));
  ASSERT_TRUE(saved);
  // FilledRecord put -3 here, so the 0 comes from the reset. The ads flag was true and still is in
  // the file. Changing the order of steps in ResetGame would change one of the two.
  EXPECT_EQ((*saved)["MissionClaimedCounterArray"][3], 0) << "arrays are reset before the mission chain";
  EXPECT_EQ((*saved)["AdsTemporarilyDisabled"], true) << "ads fields are reset after it";
}

}  // namespace
}  // namespace ka
