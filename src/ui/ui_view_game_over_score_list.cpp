/*
 * Compares the record's score list with the copy last drawn and rebuilds the whole text block only
 * when they differ.
 */
#include "ui/ui_view_game_over_score_list.h"

#include "core/game_controller.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"

namespace ka {

void UIViewGameOverScoreList::Update() {
  static const std::vector<int> kNone;
  const SaveGameData* record = SaveGameController::Record();
  const std::vector<int>& scores = record ? record->GameOverScoreList : kNone;
  // _shown lets the first frame through: an empty list equals the still empty copy, and "No games
  // yet" would otherwise never be written.
  if (_shown && scores == _scoresShown) return;
  _scoresShown = scores;
  _shown = true;
  if (_scoreListText) _scoreListText->SetText(ListText(scores, _newestScoreColor));
}

std::string UIViewGameOverScoreList::ListText(const std::vector<int>& scores, const std::string& newestScoreColor) {
  if (scores.empty()) return "No games yet";
  std::string text;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    if (i > 0) text += '\n';
    const std::string line = std::to_string(i + 1) + ".  " + GameController::NumberToStringCommaNumber(scores[i]);
    // Only index 0, the newest, is wrapped in the tags.
    text += i == 0 ? "<b><" + newestScoreColor + ">" + line + "</color></b>" : line;
  }
  return text;
}

}  // namespace ka
