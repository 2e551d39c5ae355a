/*
 * Builds stocks of ready-made objects and particle systems at start-up and lends them out, so play
 * rarely has to instantiate a prefab. Load fills the object pool table from a content file, and
 * Awake then creates one container per pool and its first copies. Objects wait as inactive
 * children of their container and are taken from the front and returned to the back. Particle
 * systems stay in their containers and are reused whenever one is idle. The pool lists keep every
 * copy made, lent out or not, which is what the return-all calls walk.
 */
#include "effects/pool_controller.h"

#include <set>

#include "effects/pool_world_ui_game_object_animator.h"
#include "effects/pool_world_ui_image_and_text_animator.h"
#include "platform/io/content.h"
#include "platform/log/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/prefab.h"
#include "platform/scene/singleton.h"
#include "platform/scene/transform.h"

namespace ka {
namespace {

// The order must match PoolType, because the enum value is the subscript here and Load turns a
// name's position back into the enum.
constexpr std::string_view kPoolTypeNames[PoolController::kPoolTypeCount] = {
    "UIMissionCoin", "WorldUIProgressBar", "WorldUIImageAndText", "WorldUIGameObject",
    "BouncerEnemy",  "BomberEnemy",        "RollerEnemy",         "Bomb",
    "TutorialEnemy", "Star",               "TutorialStar",
};

int Index(PoolController::PoolType t) { return static_cast<int>(t); }

}  // namespace

PoolController* PoolController::Instance = nullptr;

PoolController::~PoolController() { ReleaseInstance(this, Instance); }

// ---- Set-up ----------------------------------------------------------------------------------

void PoolController::Awake() {
  if (!ClaimInstance(this, Instance)) return;  // a second controller sets up nothing

  // Maps a type to its position in _poolDictionary, with a negative value for a type that has no
  // entry.
  _poolIndex = MakeEmptyIndex();
  for (std::size_t i = 0; i < _poolDictionary.size(); ++i) {
    auto& [type, pool] = _poolDictionary[i];
    if (Index(type) < 0 || Index(type) >= kPoolTypeCount) continue;
    // The first entry of a type wins, as it does in FindPool's fallback search.
    if (_poolIndex[static_cast<std::size_t>(Index(type))] < 0)
      _poolIndex[static_cast<std::size_t>(Index(type))] = static_cast<int>(i);

    GameObject& container = gameObject().CreateChild(std::string(PoolTypeName(type)) + " Container");
    container.SetAsLastSibling();
    // Must be set before the copies are made, since MakePooledObject puts them under it.
    pool.ContainerTransform = &container.transform();
    for (int n = 0; n < pool.Amount; ++n) MakePooledObject(type, pool);
  }

  for (auto& [type, pool] : _poolParticleDictionary) {
    GameObject& container = gameObject().CreateChild(PoolParticleTypeName(type) + " Particle Container");
    container.SetAsLastSibling();
    pool.ContainerTransform = &container.transform();
    // Both lists start empty together, because one index is used for a system and its transform.
    pool.ParticleSystemList.clear();
    pool.ParticleTransformList.clear();
    for (int n = 0; n < pool.Amount; ++n) MakeParticleSystem(type, pool);
  }
}

GameObject* PoolController::MakePooledObject(PoolType poolType, PoolData& pool) {
  // Lent objects stay in the list, so its size gives the next free number: an amount of 5 makes
  // (0) to (4), and the first copy added by growth is (5).
  const std::size_t n = pool.PooledGameObjectList.size();
  GameObject* copy = Prefabs::Instantiate(pool.GameObjectPrefab, &pool.ContainerTransform->gameObject());
  if (!copy) {
    Log::Error("POOL: [" + std::string(PoolTypeName(poolType)) + "] cannot build its prefab '" + pool.GameObjectPrefab + "'");
    return nullptr;
  }
  copy->SetName("Pool " + std::string(PoolTypeName(poolType)) + " (" + std::to_string(n) + ")");
  // Copies wait switched off, so whoever takes one has to activate it.
  copy->SetActive(false);
  pool.PooledGameObjectList.emplace_back(copy);
  return copy;
}

void PoolController::MakeParticleSystem(PoolParticleType poolParticleType, PoolParticleData& pool) {
  const std::size_t n = pool.ParticleSystemList.size();
  const std::string name = PoolParticleTypeName(poolParticleType);
  GameObject* copy = Prefabs::Instantiate(pool.GameObjectPrefab, nullptr);
  if (!copy) {
    Log::Error("POOL: [" + name + " particles] cannot build its prefab '" + pool.GameObjectPrefab + "'");
    return;
  }
  copy->SetParent(&pool.ContainerTransform->gameObject());
  copy->SetName("Pool Particle System " + name + " (" + std::to_string(n) + ")");
  // The system may sit on a child, so the copy's own transform is stored beside it as the node to
  // move.
  ParticleSystem* system = copy->GetComponentInChildren<ParticleSystem>(true);
  if (!system) {
    Log::Error("POOL: [" + name + " particles] prefab '" + pool.GameObjectPrefab + "' holds no particle system");
    return;
  }
  // Cleared before the copy is switched on, so that activation does not start the effect.
  system->settings.playOnAwake = false;
  copy->SetActive(true);  // active and idle
  pool.ParticleSystemList.emplace_back(system);
  pool.ParticleTransformList.emplace_back(&copy->transform());
}

// ---- Object pools ----------------------------------------------------------------------------

PoolData* PoolController::FindPool(PoolType poolType) {
  // The stored position is used only after checking that it is in range and still holds this type,
  // because the table can be edited after Awake.
  const int t = Index(poolType);
  if (t < 0 || t >= kPoolTypeCount) return nullptr;
  const int i = _poolIndex[static_cast<std::size_t>(t)];
  if (i >= 0 && static_cast<std::size_t>(i) < _poolDictionary.size() && _poolDictionary[static_cast<std::size_t>(i)].first == poolType)
    return &_poolDictionary[static_cast<std::size_t>(i)].second;
  for (auto& [type, pool] : _poolDictionary)  // the table changed after set-up
    if (type == poolType) return &pool;
  return nullptr;
}

GameObject* PoolController::GetPooledObject(PoolType poolType) {
  PoolData* pool = FindPool(poolType);
  // A pool without a container has not been through Awake, so there is nowhere to take from or
  // build under.
  if (!pool || !pool->ContainerTransform) {
    Log::Error("POOL: [" + std::string(PoolTypeName(poolType)) + "] no pool set up");
    return nullptr;
  }
  GameObject& container = pool->ContainerTransform->gameObject();
  // The object is not detached here. The caller must move it to another parent, or the next
  // request gets the same one.
  if (container.childCount() > 0) return &container.GetChild(0);  // the one that waited longest
  // A fixed pool that has run out returns null without logging, so callers of such a pool must
  // expect it.
  if (!pool->CanGrow) return nullptr;
  return MakePooledObject(poolType, *pool);
}

void PoolController::ReturnPooledObject(PoolType poolType, GameObject& object) {
  PoolData* pool = FindPool(poolType);
  if (!pool || !pool->ContainerTransform) {
    Log::Error("POOL: [" + std::string(PoolTypeName(poolType)) + "] no pool set up");
    return;
  }
  // Becoming a child of the container is what makes the object available again. Going last puts it
  // behind those already waiting: if A and B wait and C returns, the next requests get A, B and
  // then C.
  object.SetParent(&pool->ContainerTransform->gameObject());
  object.SetAsLastSibling();
  object.SetActive(false);
}

void PoolController::ReturnAllPooledObjects(PoolType poolType) {
  PoolData* pool = FindPool(poolType);
  // A missing pool is no error here, unlike in ReturnPooledObject, as there is nothing to bring
  // back.
  if (!pool) return;
  // Returning never grows the list, so walking it by index is safe.
  for (std::size_t i = 0; i < pool->PooledGameObjectList.size(); ++i) {
    GameObject* object = pool->PooledGameObjectList[i].get();
    // Waiting copies are inactive and destroyed ones read as null, so both are passed over and the
    // waiting order is kept.
    if (!object || !object->activeInHierarchy()) continue;
    // Pop-ups stop their run and put their start look back first.
    if (poolType == PoolType::WorldUIGameObject) {
      if (auto* popUp = object->GetComponent<PoolWorldUIGameObjectAnimator>()) popUp->StopAnimationAndPool();
    } else if (poolType == PoolType::WorldUIImageAndText) {
      if (auto* popUp = object->GetComponent<PoolWorldUIImageAndTextAnimator>()) popUp->StopAnimationAndPool();
    }
    ReturnPooledObject(poolType, *object);
  }
}

void PoolController::ReturnAllPooledObjects() {
  for (std::size_t i = 0; i < _poolDictionary.size(); ++i) ReturnAllPooledObjects(_poolDictionary[i].first);
}

// ---- Particle pools --------------------------------------------------------------------------

PoolParticleData* PoolController::FindParticlePool(PoolParticleType poolParticleType) {
  // Particle pools have no index, so each lookup scans the table and the first match wins.
  for (auto& [type, pool] : _poolParticleDictionary)
    if (type == poolParticleType) return &pool;
  return nullptr;
}

void PoolController::PlayParticleSystemAtLocation(PoolParticleType poolParticleType, Vector3 position) {
  PoolParticleData* pool = FindParticlePool(poolParticleType);
  if (!pool || !pool->ContainerTransform) {
    Log::Error("POOL: [" + PoolParticleTypeName(poolParticleType) + " particles] no pool set up");
    return;
  }
  for (std::size_t i = 0; i < pool->ParticleSystemList.size(); ++i) {
    ParticleSystem* system = pool->ParticleSystemList[i].get();
    Transform* node = i < pool->ParticleTransformList.size() ? pool->ParticleTransformList[i].get() : nullptr;
    // Takes the first idle system. Nothing marks a system as lent: it becomes free again by itself
    // when it stops playing.
    if (!system || !node || system->isPlaying()) continue;
    node->SetPosition(position);
    system->Play(true);
    return;
  }
  // All busy: grow for the next request; this one shows nothing.
  MakeParticleSystem(poolParticleType, *pool);
}

void PoolController::ReturnAllPooledParticleSystems(PoolParticleType poolParticleType) {
  PoolParticleData* pool = FindParticlePool(poolParticleType);
  if (!pool) return;
  // Clearing removes live particles at once instead of letting them fade out. The systems never
  // left their container, so stopping them is all the return they need.
  for (const auto& handle : pool->ParticleSystemList)
    if (ParticleSystem* system = handle.get()) system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void PoolController::ReturnAllPooledParticleSystems() {
  for (std::size_t i = 0; i < _poolParticleDictionary.size(); ++i)
    ReturnAllPooledParticleSystems(_poolParticleDictionary[i].first);
}

void PoolController::ReturnEverything() {
  ReturnAllPooledObjects();
  ReturnAllPooledParticleSystems();
}

// ---- Names and settings ----------------------------------------------------------------------

std::string_view PoolController::PoolTypeName(PoolType poolType) {
  const int t = Index(poolType);
  // Values outside the table read "Unknown", so the error messages above can be built for a bad
  // type too.
  return t >= 0 && t < kPoolTypeCount ? kPoolTypeNames[t] : std::string_view("Unknown");
}

std::string PoolController::PoolParticleTypeName(PoolParticleType poolParticleType) {
  return std::to_string(static_cast<int>(poolParticleType));
}

// Has to run before Awake, which builds the containers from this table. Problems are reported on
// the file and reading goes on, so one pass can show several of them.
void PoolController::Load(ContentFile& file, PoolController& controller) {
  const std::vector<std::string_view> names(std::begin(kPoolTypeNames), std::end(kPoolTypeNames));
  controller._poolDictionary.clear();
  std::set<int> seen;
  for (ContentFile& entry : file.List("pools")) {
    // Stays -1 unless a known name is read, and such an entry is dropped below.
    int type = -1;
    PoolData pool;
    entry.ReadEnum("poolType", type, names);
    entry.Read("prefab", pool.GameObjectPrefab);
    entry.Read("amount", pool.Amount, ContentFile::NotNegative);
    entry.Read("canGrow", pool.CanGrow);
    if (type < 0) continue;
    // The first entry of a type is kept and later ones are reported and skipped, so the table
    // built here holds each type at most once.
    if (!seen.insert(type).second) {
      entry.Error("poolType", "'" + std::string(names[static_cast<std::size_t>(type)]) + "' has a second entry");
      continue;
    }
    if (pool.GameObjectPrefab.empty()) entry.Error("prefab", "must name a prefab");
    // No caller copes with an empty pool, so every pool must be able to make one more copy.
    if (!pool.CanGrow) entry.Error("canGrow", "must be true: the game never expects an empty pool");
    controller._poolDictionary.emplace_back(static_cast<PoolType>(type), std::move(pool));
  }
  // Every type needs a pool. An entry dropped for its type name was never added to seen, so the
  // type it was meant for is also reported here.
  for (int t = 0; t < kPoolTypeCount; ++t)
    if (!seen.count(t)) file.Error("pools", "has no entry for " + std::string(names[static_cast<std::size_t>(t)]));
  // No particle pool types exist in this game, so the list must stay empty.
  if (file.Has("particlePools")) {
    const auto particles = file.List("particlePools");
    if (!particles.empty()) file.Error("particlePools", "the game has no particle pool types");
  }
}

}  // namespace ka
