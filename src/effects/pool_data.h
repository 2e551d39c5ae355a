// PoolData and PoolParticleData: the settings and bookkeeping of one object pool and of one
// particle pool of the PoolController.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace ka {

class GameObject;
class ParticleSystem;
class Transform;

/// One object pool: copies of a prefab waiting, switched off, in a container.
struct PoolData {
  std::string GameObjectPrefab;  // prefab every object of the pool is built from
  int Amount = 1;                // copies made on creation
  bool CanGrow = true;           // an empty pool may make one more copy
  Transform* ContainerTransform = nullptr;       // its children are exactly the free objects
  /// Every object made for the pool, in order of making; never shrinks. Weak, so an object that a
  /// scene change took with it reads empty instead of dangling.
  std::vector<Weak<GameObject>> PooledGameObjectList;
};

/// One particle pool: copies of a prefab holding one particle system, active and idle.
struct PoolParticleData {
  std::string GameObjectPrefab;
  int Amount = 0;
  bool CanGrow = true;  // kept with the settings; particle pools always grow
  Transform* ContainerTransform = nullptr;
  std::vector<Weak<ParticleSystem>> ParticleSystemList;
  std::vector<Weak<Transform>> ParticleTransformList;  // same index as ParticleSystemList
};

}  // namespace ka
