// UIViewGameOverScoreList: the last ten scores on the game-over screen, newest first, one a line.
// It follows SaveGameData.GameOverScoreList, which the game-over screen extends when it opens.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class Text;

class UIViewGameOverScoreList : public Component {
 public:
  // ---- Settings (scene builder) --------------------------------------------------------------
  Text* _scoreListText = nullptr;
  /// The newest score's colour, as rich-text "#RRGGBBAA".
  std::string _newestScoreColor = "#EF476FFF";

  void Update() override;

  /// The lines for `scores` (newest first): "1.  1,234", the newest in bold and colour;
  /// "No games yet" for none.
  static std::string ListText(const std::vector<int>& scores, const std::string& newestScoreColor);

  const char* TypeName() const override { return "UIViewGameOverScoreList"; }

 private:
  std::vector<int> _scoresShown;
  bool _shown = false;
};

}  // namespace ka
