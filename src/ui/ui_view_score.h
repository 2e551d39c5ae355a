// UIViewScore: the score on screen. When the record's score changes it counts from the number it
// shows to the new one over a given time, in game time (so it halts while the world is paused).
#pragma once
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ka {

class Text;

class UIViewScore : public Component {
 public:
  Text* _scoreText = nullptr;  // set by the scene builder

  /// Shows the saved score at once.
  void Start() override;

  /// Counts from the number shown now to SaveGameData.Score over `duration` seconds (at once for
  /// 0); a count already running stops where it is and this one starts from there.
  void UpdateScoreText(float duration);

  /// The number shown now.
  int ScoreAmount() const { return _scoreAmount; }

  const char* TypeName() const override { return "UIViewScore"; }

 private:
  void Show(int value);

  RoutineHandle _animationCoroutine = 0;
  int _scoreAmount = 0;
};

}  // namespace ka
