// MissionData: one mission of the chain — its description, goal and reward, and a working copy of
// its saved counter.
#pragma once
#include <string>

namespace ka {

struct MissionData {
  enum class MissionRewardType {
    Coin,    // RewardAmount coins on claim
    Custom,  // no built-in reward
  };

  /// Kept in step with SaveGameData::MissionCounterArray.
  int CurrentCounter = 0;
  /// The mission is done when the counter is at least this.
  int MaxCounter = 0;
  /// Shown unchanged.
  std::string Content;
  MissionRewardType RewardType = MissionRewardType::Coin;
  int RewardAmount = 0;
};

}  // namespace ka
