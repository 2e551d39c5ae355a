// The shop: buying and equipping skins, the state lines, the events, the pages, the Special
// display, the skin on the ball, and the skins the game ships.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <set>

#include "actors/actor_prefabs.h"
#include "actors/ball.h"
#include "core/asset_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "platform/io/content.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/prefab.h"
#include "platform/sdk/fake_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progress/mission_asset.h"
#include "progress/save_test_support.h"
#include "progress/shop_item.h"
#include "progress/shop_item_asset.h"
#include "services/analytics_controller.h"
#include "testkit/engine_fixture.h"
#include "ui/menu_settings.h"
#include "ui/shop_screen_prefabs.h"
#include "ui/ui_animator.h"
#include "ui/ui_controller.h"
#include "ui/ui_info.h"
#include "ui/ui_scroll_rect_snap_scroll.h"
#include "ui/ui_shop.h"
#include "testkit/headless_drawing.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

using UIType = UIController::UIType;

// Fixture that runs the shop in a small live scene. The constructor fills the asset with four test
// skins, Build wires the world, ball, player and screens, and Show opens the shop. A test changes
// the record or the asset first, then calls Build and Show in that order, since shop, info and
// ball stay null until Build.
class ShopTest : public test::EngineFixture {
 protected:
  ShopTest() {
    Sprite::SetArtDirectory(std::string(KA_ASSETS_DIR) + "/art");
    Screen::SetSize(1280, 720);
    scene().CreateObject("AnalyticsController").AddComponent<AnalyticsController>();
    // Skins 1-4: free, 100, 101, 50.
    const int prices[] = {0, 100, 101, 50};
    const char* pictures[] = {"skins/ball_classic.svg", "skins/ball_beach.svg", "skins/ball_lava.svg",
                              "skins/ball_ice.svg"};
    // Keys count from zero and titles from one: i = 2 stores "Skin 3", price 101, under the value
    // 2, so asset.Find(2) and Item(2) both mean that skin.
    for (int i = 0; i < 4; ++i) {
      ShopItemData skin;
      skin.Title = "Skin " + std::to_string(i + 1);
      skin.Sprite = Sprite::Load(pictures[i]);
      skin.Price = prices[i];
      skin.GameObjectPrefab = "ShopTestStatue";
      skin.GameObjectPosition = {static_cast<float>(i), 2, 0};
      asset.ShopItemDictionary[static_cast<UIShop::ShopItemType>(i)] = skin;
    }
    // The builder adds nothing, so the statues are bare objects; the Special test needs only their
    // name, place and active state.
    Prefabs::Register("ShopTestStatue", [](GameObject&) {});
  }
  ~ShopTest() override {
    // Members are destroyed after this body, so the drawing is dropped by hand to have it gone
    // before the sprites are unloaded.
    drawing.reset();
    Sprite::UnloadAll();
  }

  // A reference to the store's own record, so what a test writes before Build is what the shop
  // finds when it wakes.
  SaveGameData& record() { return store.SaveGameData(); }

  /// The game as the scene builder wires it: world, ball and player, the UI with the info dialog
  /// and the shop.
  void Build(UIShop::ShopItemDisplayType display = UIShop::ShopItemDisplayType::Default) {
    // The asset is shared, not rebuilt, which lets tests compare sprite pointers with those from
    // asset.Find.
    scene().CreateObject("AssetController").AddComponent<AssetController>().SetShopItemAsset(skins);
    GameObject& worldObject = scene().CreateObject("World");
    // The world stays inactive until its transform is set, so the component does not wake with the
    // field empty.
    worldObject.SetActive(false);
    auto& world = worldObject.AddComponent<WorldController>();
    world._worldTransform = &worldObject.transform();
    worldObject.SetActive(true);
    auto& game = scene().CreateObject("GameController").AddComponent<GameController>();
    game._currencyName = "Coin";
    // This colour shows up in the refusal message: 0.84 * 255 is about 214, D6 in hex, which gives
    // the FFD600FF that the purchase test expects.
    game._currencyColor = {1.0f, 0.84f, 0.0f, 1.0f};

    ActorSettings settings;
    GameObject& ballObject = worldObject.CreateChild("Ball");
    // The ball comes before the player, because BuildPlayer takes the pointer.
    ball = &ActorPrefabs::BuildBall(ballObject, nullptr, settings);
    GameObject& start = worldObject.CreateChild("Player Start");
    GameObject& player = start.CreateChild("Player");
    ActorPrefabs::BuildPlayer(player, worldObject.CreateChild("Kick Area"), ball, settings);

    GameObject& uiRoot = scene().CreateObject("UI");
    auto& ui = uiRoot.AddComponent<UIController>();
    GameObject& canvas = test::ScaledCanvas(uiRoot.CreateChildAs<RectTransform>("Canvas"), {1920, 1080});

    GameObject& hold = canvas.CreateChildAs<RectTransform>("Holder");
    hold.SetActive(false);  // settings go in before the screens wake
    shop = &ShopScreenPrefabs::BuildShopScreen(hold, MenuSettings{});
    // This names the last skin and is not a count: ShopItem4 has the value 3, and the shop is
    // expected to make 3 + 1 = 4 items.
    shop->_lastShopItemType = UIShop::ShopItemType::ShopItem4;
    shop->_shopItemDisplay = display;
    GameObject& infoObject = hold.CreateChildAs<RectTransform>("UI Info");
    infoObject.AddComponent<UIAnimator>();
    info = &infoObject.AddComponent<UIInfo>();
    infoObject.CreateChildAs<RectTransform>("Content");
    infoTitle = &infoObject.CreateChildAs<RectTransform>("Title").AddComponent<Text>();
    infoContent = &infoObject.CreateChildAs<RectTransform>("Text").AddComponent<Text>();
    info->SetTitleText(infoTitle);
    info->SetContentText(infoContent);
    // The controller learns of both screens while they are still under the inactive holder, before
    // the move to the canvas lets them wake.
    ui.SetUIShop(shop);
    ui.SetUIInfo(info);
    // Moving to the active canvas is what wakes the screens. Both must be out of the holder before
    // it is destroyed, or they would go with it.
    shop->gameObject().SetParent(&canvas, false);
    infoObject.SetParent(&canvas, false);
    DestroyImmediate(&hold);
    Step();
  }
  // Opens the shop and gives it twenty steps to settle, then rebuilds the layout from the UI root
  // so that the sizes and page positions the tests read are current. It needs the controller that
  // Build creates.
  void Show() {
    shop->Display(false);
    Step(20);
    LayoutUtility::RebuildLayout(UIController::Instance->gameObject());
  }
  // Takes a zero-based index; at() throws on a bad one instead of reading past the end.
  ShopItem& Item(int i) { return *shop->ShopItemArray().at(static_cast<std::size_t>(i)); }
  std::string Line(int i) { return Item(i)._itemInfoText->text(); }
  // The price text sits inside a parent object that is switched on and off as a whole, so the
  // parent's own flag is the one to read.
  bool PriceShown(int i) { return Item(i)._priceText->gameObject().parent()->activeSelf(); }
  Sprite* BallPicture() { return ball->GetComponent<SpriteRenderer>()->sprite(); }

  // Must stay declared before the store: members are initialised in this order, and the store
  // loads while it is being made, so the data folder has to point at the fresh one by then.
  test::TempDataFolder folder;
  SaveGameController& store = test::MakeSaveStore(scene());
  std::shared_ptr<ShopItemAsset> skins = std::make_shared<ShopItemAsset>();
  ShopItemAsset& asset = *skins;
  UIShop* shop = nullptr;
  UIInfo* info = nullptr;
  Text* infoTitle = nullptr;
  Text* infoContent = nullptr;
  Ball* ball = nullptr;
  // The events reference below looks into this object, so it must be declared first; after Clear()
  // the list holds only what is sent later.
  FakeAnalytics analytics;
  /// The analytics events sent, in order.
  const std::vector<std::string>& events = analytics.events();
  // Stays null except in the screenshot test, which creates it before Build.
  std::unique_ptr<test::HeadlessDrawing> drawing;
};

TEST_F(ShopTest, TheListGrowsToEverySkinOfferedAndShowsEach) {
  Build();
  ASSERT_EQ(shop->ShopItemArray().size(), 4u);
  EXPECT_EQ(Item(3).gameObject().name(), "Shop Item (4)");
  Show();
  // Comparing the whole list also shows that Build sent nothing and that opening the shop sent a
  // single event.
  EXPECT_EQ(events, std::vector<std::string>{"UIShop"});
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Item(i).Index(), i);
    EXPECT_EQ(Item(i)._titleText->text(), "Skin " + std::to_string(i + 1));
    EXPECT_EQ(Item(i).ItemImage()->sprite(), asset.Find(i)->Sprite);
  }
  EXPECT_EQ(Item(2)._priceText->text(), "101");
  EXPECT_EQ(Line(0), "EQUIPPED");
  EXPECT_FALSE(PriceShown(0));
  EXPECT_EQ(Line(1), "TAP TO PURCHASE");
  EXPECT_TRUE(PriceShown(1));
  EXPECT_EQ(BallPicture(), asset.Find(0)->Sprite);  // showing the shop puts the equipped skin on the ball
}

TEST_F(ShopTest, ACoinBalanceEqualToThePriceBuysAndOneCoinShortShowsTheMessage) {
  // One balance covers both sides of the limit: 100 is one short of the 101 for Skin 3, and
  // exactly the 100 for Skin 2, which leaves 0.
  record().Coin = 100;
  Build();
  Show();
  Item(2).InteractItem();  // 101
  EXPECT_EQ(UIController::Instance->ActiveUI(), UIType::Info);
  EXPECT_EQ(info->Info(), UIInfo::InfoType::FailedShopItemPurchase);
  EXPECT_EQ(infoTitle->text(), "Purchase");
  EXPECT_EQ(infoContent->text(), "Purchase failed, not enough <#FFD600FF>coins</color>.");
  EXPECT_EQ(record().Coin, 100);
  EXPECT_FALSE(record().OwnShopItemArray[2]);
  EXPECT_EQ(Line(2), "TAP TO PURCHASE");
  UIController::Instance->UIHide();
  Step(20);

  Item(1).InteractItem();  // 100
  EXPECT_EQ(record().Coin, 0);
  EXPECT_TRUE(record().OwnShopItemArray[1]);
  EXPECT_EQ(record().CurrentEquippedShopItem, 0);  // bought, not yet equipped
  EXPECT_EQ(Line(1), "TAP TO EQUIP");
  EXPECT_FALSE(PriceShown(1));
  // Reads the file and not the record, to show that the press itself saved the purchase.
  const OrderedJson saved = OrderedJson::parse(test::ReadFile(folder.save()));
  EXPECT_EQ(saved["Coin"], 0);
  EXPECT_EQ(saved["OwnShopItemArray"][1], true);
}

TEST_F(ShopTest, PurchasesSendTheirEventsByTheNumberOwned) {
  record().Coin = 1000;
  Build();
  Show();
  // Drops the event sent by opening the shop, so only the purchases are compared.
  analytics.Clear();
  Item(1).InteractItem();
  Item(3).InteractItem();
  // The free skin does not count as a purchase here: buying Skin 2 sends the single event although
  // two skins are then owned, and Skin 4 sends the multiple one.
  EXPECT_EQ(events, (std::vector<std::string>{"UIShopItemBought", "UIShopItemMultipleBought"}));
}

TEST_F(ShopTest, ASecondPressEquipsTheSkinOnTheBallAndPressingTheEquippedOneDoesNothing) {
  record().Coin = 100;
  Build();
  Show();
  // The first press pays and leaves the skin owned; the second finds it owned and equips it.
  Item(1).InteractItem();
  Item(1).InteractItem();
  EXPECT_EQ(record().CurrentEquippedShopItem, 1);
  EXPECT_EQ(Line(1), "EQUIPPED");
  EXPECT_EQ(Line(0), "TAP TO EQUIP");
  EXPECT_EQ(BallPicture(), asset.Find(1)->Sprite);
  EXPECT_EQ(OrderedJson::parse(test::ReadFile(folder.save()))["CurrentEquippedShopItem"], 1);

  // The read above has already waited for the writer thread, so the save from the equipping press
  // cannot bring the file back after this removal.
  std::filesystem::remove(folder.save());
  Item(1).InteractItem();
  EXPECT_FALSE(std::filesystem::exists(folder.save())) << "nothing to save";
  Item(0).InteractItem();  // the free skin is owned from the start
  EXPECT_EQ(record().CurrentEquippedShopItem, 0);
  EXPECT_EQ(BallPicture(), asset.Find(0)->Sprite);
}

TEST_F(ShopTest, ResettingTheGamePutsTheFreeSkinBackOnTheBall) {
  // Skin 3 is made both owned and equipped before Build, so the shop starts from a state that the
  // reset has to undo.
  record().OwnShopItemArray[2] = true;
  record().CurrentEquippedShopItem = 2;
  Build();
  Show();
  ASSERT_EQ(BallPicture(), asset.Find(2)->Sprite);
  // Nothing is stepped or shown again before the checks, so the reset has to reach the ball within
  // this call.
  record().ResetGame();
  EXPECT_EQ(record().CurrentEquippedShopItem, 0);
  EXPECT_EQ(BallPicture(), asset.Find(0)->Sprite);
}

TEST_F(ShopTest, PagesTurnWithTheButtonsTheirArrowsFadeAtTheEndsAndTheShopReopensOnTheFirst) {
  Build();
  Show();
  UIScrollRectSnapScroll& pages = *shop->PageScroll();
  ASSERT_EQ(pages.PageCount(), 4);
  auto* content = pages.ContainerRectTransform();
  // Tells whether the content has come to rest at the stored position of that page, within 0.01 on
  // both axes.
  auto shows = [&](int page) {
    const Vector2 at = content->anchoredPosition();
    const Vector2 want = pages.PagePositionList().at(static_cast<std::size_t>(page));
    return std::abs(at.x - want.x) < 0.01f && std::abs(at.y - want.y) < 0.01f;
  };
  // Each page is the view's width, so the view shows exactly one.
  const float viewWidth = static_cast<RectTransform&>(pages.transform()).rect().width;
  EXPECT_NEAR(static_cast<RectTransform&>(Item(1).transform()).rect().width, viewWidth, 0.5f);
  EXPECT_TRUE(shows(0));
  EXPECT_FALSE(pages._previousPageButton->interactable());
  EXPECT_FLOAT_EQ(pages._previousPageButtonChildImage->color().a, 0.6f);
  EXPECT_FLOAT_EQ(pages._nextPageButtonChildImage->color().a, 1.0f);

  // The second press comes before any step, so it must count from the page already asked for: 0 +
  // 1 + 1 = 2. The thirty steps then let the content arrive.
  pages._nextPageButton->Press();
  pages._nextPageButton->Press();
  Step(30);
  EXPECT_EQ(pages.CurrentPage(), 2);
  EXPECT_TRUE(shows(2));
  EXPECT_FLOAT_EQ(pages._previousPageButtonChildImage->color().a, 1.0f);
  // Moves from page 2 to 3, the last of four. The button and arrow are checked without a step, so
  // they must change on the press and not when the scrolling ends.
  pages._nextPageButton->Press();
  EXPECT_FALSE(pages._nextPageButton->interactable());  // on the last page
  EXPECT_FLOAT_EQ(pages._nextPageButtonChildImage->color().a, 0.6f);

  shop->Hide(false);
  Step(20);
  Show();
  EXPECT_EQ(pages.CurrentPage(), 0);
  EXPECT_TRUE(shows(0));
  EXPECT_FALSE(pages._previousPageButton->interactable());
  EXPECT_TRUE(pages._nextPageButton->interactable());
}

TEST_F(ShopTest, TheSpecialDisplayShowsTheWorldObjectOfThePageOnDisplay) {
  Build(UIShop::ShopItemDisplayType::Special);
  const auto& statues = shop->SpecialShopItemArray();
  ASSERT_EQ(statues.size(), 4u);
  GameObject* holder = statues[0]->parent();
  EXPECT_EQ(holder->name(), "UI Shop Item Special Container");
  // The statues stand in the world and not under the shop screen, so hiding the screen's objects
  // alone would not hide them.
  EXPECT_EQ(holder->parent(), &WorldController::Instance->gameObject());
  EXPECT_EQ(statues[2]->name(), "Shop Item (3)");
  EXPECT_EQ(statues[2]->transform().position(), (Vector3{2, 2, 0}));
  EXPECT_FALSE(Item(0).ItemImage()->gameObject().activeSelf());

  Show();
  EXPECT_TRUE(statues[0]->activeSelf());
  EXPECT_FALSE(statues[1]->activeSelf());
  shop->PageScroll()->SetPage(1);
  // Switches the statues to match the current page: the first goes off and the second comes on.
  shop->DisplaySpecialShopItem();
  EXPECT_FALSE(statues[0]->activeSelf());
  EXPECT_TRUE(statues[1]->activeSelf());
  // The statues must be off as soon as this returns, since no step follows.
  shop->Hide(false);
  for (GameObject* s : statues) EXPECT_FALSE(s->activeSelf());
}

TEST_F(ShopTest, ScreenshotOfTheShippedShop) {
  Content::Clear();
  UIShop settings;
  ContentFile file("shop.json");
  // The skins go into the fixture's own asset, which Build then hands to the AssetController. The
  // screen settings land in a throwaway UIShop, and Build still sets ShopItem4 as the last type.
  UIShop::Load(file, settings, asset);
  ASSERT_TRUE(Content::Ok()) << Content::Errors().front();
  record().Coin = 500;
  record().OwnShopItemArray[1] = true;
  drawing = std::make_unique<test::HeadlessDrawing>(engine());
  ASSERT_TRUE(*drawing);
  Build();
  Show();
  shop->PageScroll()->SetPageNoAnimation(2);  // a skin still for sale
  Step(3);
  const std::string path = std::string(KA_BINARY_DIR) + "/shop_screen.png";
  // Removes the picture of an earlier run, so one found here afterwards comes from this run.
  std::filesystem::remove(path);
  ASSERT_TRUE(drawing->Save(path));
}

// ---- The skins the game ships ------------------------------------------------------------------

class ShopContentTest : public ::testing::Test {
 protected:
  // Content errors and the art directory are shared by the whole program, so each test starts with
  // an empty error list and its own art path.
  void SetUp() override {
    Content::Clear();
    Sprite::SetArtDirectory(std::string(KA_ASSETS_DIR) + "/art");
  }
  void TearDown() override {
    Content::Clear();
    Sprite::UnloadAll();
  }
};

TEST_F(ShopContentTest, TwelveSkinsWithTitlesRisingPricesAndPicturesThatDiffer) {
  UIShop shop;
  ShopItemAsset asset;
  ContentFile file("shop.json");
  UIShop::Load(file, shop, asset);
  ASSERT_TRUE(Content::Ok()) << Content::Errors().front();
  // Types count from zero, so a last type of 11 means twelve skins; more are allowed. The next
  // check rules out gaps, as 11 + 1 entries are then required.
  ASSERT_GE(static_cast<int>(shop.LastShopItemType()), 11);
  ASSERT_EQ(asset.ShopItemDictionary.size(), static_cast<std::size_t>(shop.LastShopItemType()) + 1);
  EXPECT_EQ(asset.Find(0)->Price, 0);

  // Each picture rendered small: every pair differs clearly in its average colour or its pixels.
  std::vector<std::vector<std::uint8_t>> pixels;
  // Starts below zero so that the free first skin passes the strict comparison. The check relies
  // on the dictionary being walked in type order, and two equal prices fail it.
  int lastPrice = -1;
  std::set<std::string> titles;
  for (const auto& [type, skin] : asset.ShopItemDictionary) {
    SCOPED_TRACE(skin.Title);
    EXPECT_FALSE(skin.Title.empty());
    titles.insert(skin.Title);
    EXPECT_GT(skin.Price, lastPrice);
    lastPrice = skin.Price;
    ASSERT_NE(skin.Sprite, nullptr);
    const std::string path = Sprite::ArtDirectory() + "/" + skin.Sprite->name();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(rw, nullptr) << path;
    // The loader leaves the stream open, so it is closed by hand, before the assertion that could
    // leave the test early.
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 24, 24);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr);
    // One common format, four bytes per pixel, so that the pictures can be compared byte by byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
    std::vector<std::uint8_t> flat;
    // Copies row by row because a row may be padded beyond its pixels. At 24 by 24 each row gives
    // 24 * 4 = 96 bytes, 2304 in all.
    for (int y = 0; y < rgba->h; ++y) flat.insert(flat.end(), p + y * rgba->pitch, p + y * rgba->pitch + rgba->w * 4);
    SDL_FreeSurface(rgba);
    pixels.push_back(std::move(flat));
  }
  EXPECT_EQ(titles.size(), asset.ShopItemDictionary.size());
  for (std::size_t a = 0; a < pixels.size(); ++a)
    for (std::size_t b = a + 1; b < pixels.size(); ++b) {
      double diff = 0;
      // The bytes are widened to int before the subtraction, so a negative difference does not
      // wrap. With 2304 bytes the sum must exceed 23040 to pass the average of 10, and alpha
      // counts like the colours.
      for (std::size_t i = 0; i < pixels[a].size(); ++i) diff += std::abs(pixels[a][i] - pixels[b][i]);
      EXPECT_GT(diff / static_cast<double>(pixels[a].size()), 10.0) << "skins " << a << " and " << b << " look alike";
    }
}

TEST_F(ShopContentTest, MissionRewardsPayForTheShop) {
  UIShop shop;
  ShopItemAsset skins;
  ContentFile shopFile("shop.json");
  UIShop::Load(shopFile, shop, skins);
  MissionController missions;
  MissionAsset chain;
  ContentFile missionFile("missions.json");
  MissionController::Load(missionFile, missions, chain);
  ASSERT_TRUE(Content::Ok());
  // The cheapest price starts very high and the dearest at zero, so the first paid skin replaces
  // both.
  int rewards = 0, firstTen = 0, cheapest = 1 << 30, dearest = 0;
  for (const auto& [type, mission] : chain.MissionDictionary) {
    rewards += mission.RewardAmount;
    if (static_cast<int>(type) < 10) firstTen += mission.RewardAmount;
  }
  // Free skins are left out; with a price of 0 as the cheapest, the first check below would pass
  // for any reward.
  for (const auto& [type, skin] : skins.ShopItemDictionary)
    if (skin.Price > 0) {
      cheapest = std::min(cheapest, skin.Price);
      dearest = std::max(dearest, skin.Price);
    }
  EXPECT_GE(firstTen, cheapest) << "the first missions buy the first skin";
  // Compares with the dearest skin alone, not with the sum of all prices.
  EXPECT_GE(rewards, dearest) << "the whole chain buys the dearest";
}

TEST_F(ShopContentTest, BadShopsAreReportedWithTheirKey) {
  UIShop shop;
  ShopItemAsset asset;
  // The JSON is passed in directly. It has a first skin that costs 10 and a type spelled
  // "ShopItem02"; as that name matches no type, ShopItem2 is also left without an entry.
  ContentFile file("shop.json", nlohmann::json::parse(R"({
    "lastShopItemType": "ShopItem3",
    "shopItems": [
      {"type": "ShopItem1", "title": "A", "sprite": "skins/ball_classic.svg", "price": 10},
      {"type": "ShopItem02", "title": "B", "sprite": "skins/nothing.svg", "price": 5}
    ]
  })"));
  UIShop::Load(file, shop, asset);
  std::string all;
  // Joins the errors into one text, so the checks do not depend on their order or number and a
  // failure prints them all.
  for (const auto& e : Content::Errors()) all += e + "\n";
  EXPECT_NE(all.find("must be free"), std::string::npos) << all;
  EXPECT_NE(all.find("'ShopItem02' is not a shop item"), std::string::npos) << all;
  EXPECT_NE(all.find("ShopItem2 is missing"), std::string::npos) << all;
}

}  // namespace
}  // namespace ka
