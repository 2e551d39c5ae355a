// MissionAsset: the authored mission chain — a table from MissionType to MissionData. The chain is
// the keys in MissionType order; the first key missing from the table ends it.
#pragma once
#include <map>

#include "progress/mission_controller.h"
#include "progress/mission_data.h"

namespace ka {

class ContentFile;

class MissionAsset {
 public:
  using MissionType = MissionController::MissionType;

  std::map<MissionType, MissionData> MissionDictionary;

  /// The entry of `missionType`, or nullptr when the table has none.
  MissionData* Find(MissionType missionType);
  const MissionData* Find(MissionType missionType) const;

  /// Reads the "missions" list of missions.json: each entry's "type", "content", "maxCounter" (at
  /// least 1), "rewardType" and "rewardAmount". A type given twice is reported.
  static void Load(ContentFile& file, MissionAsset& asset);
};

}  // namespace ka
