// PoolController: ready-made scene objects for every kind of short-lived thing (enemies, bombs,
// stars, reward coins, world-space pop-ups, progress bars), and particle effects played at a
// position. Gameplay takes and gives back objects instead of building and destroying them.
//
// An object pool's free list is its container's child list: taking hands out the first child
// (the one that waited longest) without a search, returning appends to the container.
//
// Calling contracts:
//   GetPooledObject     the object stays inactive inside the container; move it out, place it and
//                       switch it on before asking the same pool again (one still inside counts
//                       as free and is handed out again).
//   ReturnPooledObject  give it back to the pool it came from; this is not checked.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "effects/pool_data.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace ka {

class ContentFile;

class PoolController : public Component {
 public:
  enum class PoolType {
    UIMissionCoin,
    WorldUIProgressBar,
    WorldUIImageAndText,
    WorldUIGameObject,
    BouncerEnemy,
    BomberEnemy,
    RollerEnemy,
    Bomb,
    TutorialEnemy,
    Star,
    TutorialStar,
  };
  static constexpr int kPoolTypeCount = 11;

  /// Keys of the particle pools. The game has none yet; the particle operations serve any added.
  enum class PoolParticleType {};

  static PoolController* Instance;

  // Settings, in the editor's table order.
  std::vector<std::pair<PoolType, PoolData>> _poolDictionary;
  std::vector<std::pair<PoolParticleType, PoolParticleData>> _poolParticleDictionary;

  ~PoolController() override;

  /// Singleton rule, then builds every container and the first copies.
  void Awake() override;

  /// A free object of the pool (inactive, still in its container), or nullptr when the pool is
  /// empty and may not grow.
  GameObject* GetPooledObject(PoolType poolType);
  /// Puts the object back as the pool's last free object, switched off.
  void ReturnPooledObject(PoolType poolType, GameObject& object);
  /// Returns every object of the pool that is active in the scene (pop-ups stop first).
  void ReturnAllPooledObjects(PoolType poolType);
  void ReturnAllPooledObjects();

  /// Plays the first idle system of the pool at `position`; when all play, the pool grows by one
  /// and this request shows nothing.
  void PlayParticleSystemAtLocation(PoolParticleType poolParticleType, Vector3 position);
  /// Stops every system of the pool and clears its particles at once.
  void ReturnAllPooledParticleSystems(PoolParticleType poolParticleType);
  void ReturnAllPooledParticleSystems();

  /// ReturnAllPooledObjects(), then ReturnAllPooledParticleSystems().
  void ReturnEverything();

  /// The pool's data (nullptr without an entry).
  PoolData* FindPool(PoolType poolType);
  PoolParticleData* FindParticlePool(PoolParticleType poolParticleType);

  static std::string_view PoolTypeName(PoolType poolType);
  /// A particle pool type has no names in this game: its number.
  static std::string PoolParticleTypeName(PoolParticleType poolParticleType);

  /// Reads pools.json into the settings: one entry per pool type, each with its prefab, amount
  /// and growth. Bad content is reported to Content.
  static void Load(ContentFile& file, PoolController& controller);

  const char* TypeName() const override { return "PoolController"; }

 private:
  GameObject* MakePooledObject(PoolType poolType, PoolData& pool);
  void MakeParticleSystem(PoolParticleType poolParticleType, PoolParticleData& pool);

  std::array<int, kPoolTypeCount> _poolIndex = MakeEmptyIndex();  // entry of each type, -1 none
  static std::array<int, kPoolTypeCount> MakeEmptyIndex() {
    std::array<int, kPoolTypeCount> index{};
    index.fill(-1);
    return index;
  }
};

}  // namespace ka
