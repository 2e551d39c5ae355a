/*
 * Keeps one AssetController reachable through Instance: Awake claims it, the destructor gives it
 * up.
 */
#include "core/asset_controller.h"

#include "platform/scene/singleton.h"

namespace ka {

AssetController* AssetController::Instance = nullptr;

AssetController::~AssetController() { ReleaseInstance(this, Instance); }

void AssetController::Awake() { ClaimInstance(this, Instance); }

}  // namespace ka
