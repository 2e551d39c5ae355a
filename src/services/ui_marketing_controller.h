// UIMarketingController: the cross-promotion panel of the main menu. A small card with the icon
// of another of the maker's games slides in from a screen edge and pulses; tapping it opens that
// game's store page.
//
// On creation it asks the ad service once for the list of promotable games (only with internet
// reachability), drops the game itself and every game the player has tapped before (kept in the
// save), and from then on picks one of the rest at random each time a hide is due to refresh the
// choice, downloading its icon. The menus show and hide the panel; it shows only on the main
// menu, with internet, to players not under thirteen, and only once the chosen game's icon has
// loaded, so picture and link always belong to the same game.
//
// Everything from the network is outside input: a failed request, a body that is not the list
// we expect, or an icon that is not a PNG we can decode leaves the panel hidden, with one line in
// the log file.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/tween/sequence.h"
#include "services/cross_promotion_data.h"

namespace ka {

class ContentFile;
class GameObject;
class HttpRequest;
class Image;
class RectTransform;
class UIRectTransformPunchScaleAnimator;

class UIMarketingController : public Component {
 public:
  /// Where the panel sits.
  enum class CrossPromotionType { Bottom = 0, Left = 1, Right = 2 };

  static UIMarketingController* Instance;

  /// The slide in, in real seconds.
  static constexpr float kDisplayDuration = 0.4f;
  /// A bigger icon is not an icon: refused before it is decoded.
  static constexpr int kMaxIconPixels = 1024;

  // ---- Settings (scene builder and services.json) --------------------------------------------
  CrossPromotionType _crossPromotionType = CrossPromotionType::Right;
  /// Appended to the ad service's host, then the own id in decimal.
  std::string _crossPromotionPath = "/crosspromotion?pid=";
  GameObject* _crossPromotionBottomGameObject = nullptr;
  GameObject* _crossPromotionLeftGameObject = nullptr;
  GameObject* _crossPromotionRightGameObject = nullptr;

  ~UIMarketingController() override;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Claims Instance, takes the variant in use, puts it away, and requests the list.
  void Awake() override;

  // ---- Operations ----------------------------------------------------------------------------
  /// Slides the panel in, when every condition holds; otherwise does nothing.
  void DisplayCrossPromotion();
  /// Puts the panel away at once; picks a new game and loads its icon when that is due.
  void HideCrossPromotion();
  /// The panel's button: remembers the game as tapped and opens its store page.
  void CrossPromotionClicked();
  /// The next hide picks a new game.
  void UpdateCrossPromotionGame() { _updateCrossPromotionGame = true; }

  /// Starts the list request, with internet reachability.
  void SetupCrossPromotionGameData();
  /// Picks an available game at random as the selected one.
  void SetupCrossPromotion();
  /// The received ids without the ones the player has tapped.
  void SetupAvailablePidList();

  // ---- Properties ----------------------------------------------------------------------------
  bool CrossPromotionGameLoaded() const { return _crossPromotionGameLoaded; }
  bool CrossPromotionDisplayed() const { return _crossPromotionDisplayed; }
  const ka::CrossPromotionData& CrossPromotionData() const { return _crossPromotionData; }

  // Read-only views for the scene and its tests.
  const std::vector<int>& PidList() const { return _pidList; }
  const std::vector<int>& AvailablePidList() const { return _availablePidList; }
  const std::optional<CrossPromotionGameData>& SelectedCrossPromotionGameData() const {
    return _selectedCrossPromotionGameData;
  }
  GameObject* CrossPromotionGameObject() const { return _crossPromotionGameObject; }
  RectTransform* CrossPromotionRectTransform() const { return _crossPromotionRectTransform; }
  Image* CrossPromotionIconRawImage() const { return _crossPromotionIconRawImage; }
  /// True while the list request or an icon download is in flight.
  bool Busy() const;

  /// The panel's anchored position along its edge's axis, hidden or shown.
  static float HiddenPosition(CrossPromotionType type);
  static float ShownPosition(CrossPromotionType type);
  /// The store link to open: on iOS, a link without "mt=8" gets it (in front of "&utm_campaign"
  /// when the link has parameters, else appended); other links are opened as they are.
  static std::string StoreLink(const std::string& redirectURL, bool iOS);

  /// Builds the controller on a full-screen object under `parent` (a UI object of the menu
  /// canvas) with the three panel variants, each in its own edge container.
  static UIMarketingController& Build(GameObject& parent);
  /// Reads the "uiMarketingController" object of services.json (path, panel variant).
  static void Load(ContentFile& file, UIMarketingController& controller);

  const char* TypeName() const override { return "UIMarketingController"; }

 private:
  static Routine RequestCrossPromotionGameData(UIMarketingController* self, std::shared_ptr<HttpRequest> request,
                                                int ownId);
  static Routine GetPNG(UIMarketingController* self, std::shared_ptr<HttpRequest> request);
  /// Takes a parsed list into the dictionary and the id lists.
  void ReceiveCrossPromotionData(ka::CrossPromotionData data, int ownId);
  /// Puts a downloaded picture into the icon; false (and why) when it is not a usable PNG.
  bool SetIcon(const HttpRequest& request, std::string& why);
  void StartIconSequence();
  void SlideTo(float position, float duration);
  void SetPanelPosition(float position);
  GameObject* Variant(CrossPromotionType type) const;

  // ---- State (in the order of the data model) ------------------------------------------------
  GameObject* _crossPromotionGameObject = nullptr;
  RectTransform* _crossPromotionRectTransform = nullptr;
  Image* _crossPromotionIconRawImage = nullptr;
  UIRectTransformPunchScaleAnimator* _uiCrossPromotionRectTransformPunchScaleAnimator = nullptr;
  Sequence _crossPromotionAnimationSequence;
  std::vector<int> _pidList;
  std::vector<int> _availablePidList;
  std::map<int, CrossPromotionGameData> _crossPromotionGameDataDictionary;
  ka::CrossPromotionData _crossPromotionData;
  std::optional<CrossPromotionGameData> _selectedCrossPromotionGameData;
  bool _crossPromotionGameLoaded = false;
  bool _updateCrossPromotionGame = true;
  bool _crossPromotionDisplayed = false;

  // In-flight requests; a newer icon download replaces (and aborts) the one before it.
  std::shared_ptr<HttpRequest> _listRequest;
  std::shared_ptr<HttpRequest> _iconRequest;
  RoutineHandle _iconRoutine = 0;
};

}  // namespace ka
