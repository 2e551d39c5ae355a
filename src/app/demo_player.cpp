// Demo player: a look at the arena every fraction of a second (a person does not re-plan every
// frame), a plan to meet the ball so the kick sends it at an enemy or a star, and hands that follow
// the plan with a beginner's slips — late looks, rough aim, a missed kick now and then.
#include "app/demo_player.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <string>

#include "actors/actor_settings.h"
#include "actors/ball.h"
#include "actors/bomb.h"
#include "actors/enemy.h"
#include "actors/player_controller.h"
#include "actors/star.h"
#include "core/world_controller.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/desktop_ads.h"
#include "services/ui_privacy_controller.h"
#include "ui/ui_confirm.h"
#include "ui/ui_credits.h"
#include "ui/ui_game.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_game_over.h"
#include "ui/ui_info.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_mission.h"
#include "ui/ui_options.h"
#include "ui/ui_pause.h"
#include "ui/ui_rate_game.h"
#include "ui/ui_shop.h"
#include "ui/ui_tutorial.h"

namespace ka {
namespace {

constexpr float kPredictStep = 0.02f;
constexpr float kPlanHorizon = 2.5f;      // seconds of ball flight a plan looks ahead
constexpr float kKickCooldown = 0.45f;    // a kick lasts 0.3 s; no mashing
constexpr float kJumpCooldown = 0.6f;
constexpr float kGiveUpWaiting = 2.0f;    // a ball out of reach this long gets a hopeful jump and kick
constexpr float kDodgeTime = 0.3f;
constexpr float kArenaMargin = 0.45f;     // the character's half width and a little

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

Vector2 Rotate(Vector2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// One step of a ball's flight with the arena's bounces.
void StepBall(const DemoGeometry& g, Vector2& p, Vector2& v, float dt, bool floats) {
  if (!floats) v.y -= g.ballGravity * dt;
  p = p + v * dt;
  const float r = g.ballRadius;
  const float right = g.wallInnerX - r, left = -g.wallInnerX + r;
  const float top = g.ceilingBottom - r, bottom = g.floorTop + r;
  if (p.x > right) { p.x = 2.0f * right - p.x; v.x = -v.x * g.ballBounciness; }
  if (p.x < left) { p.x = 2.0f * left - p.x; v.x = -v.x * g.ballBounciness; }
  if (p.y > top) { p.y = 2.0f * top - p.y; v.y = -v.y * g.ballBounciness; }
  if (p.y < bottom) {
    p.y = bottom;
    v.y = std::fabs(v.y) < 0.6f ? 0.0f : -v.y * g.ballBounciness;
  }
}

// The words of an object name, lower case: "Play Again Button", "noButton" and "No_Button" all split.
std::array<std::string, 8> Words(std::string_view name, int& count) {
  std::array<std::string, 8> words;
  count = 0;
  std::string current;
  auto flush = [&] {
    if (!current.empty() && count < static_cast<int>(words.size())) words[static_cast<std::size_t>(count++)] = current;
    current.clear();
  };
  char previous = ' ';
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      flush();
    } else {
      if (std::isupper(u) && std::islower(static_cast<unsigned char>(previous))) flush();
      current.push_back(static_cast<char>(std::tolower(u)));
    }
    previous = c;
  }
  flush();
  return words;
}

using UIType = UIController::UIType;

// The screen's own object: its component, or the age gate's controller.
const Component* ScreenComponent(const UIController& ui, UIType screen) {
  if (screen == UIType::Privacy) return ui.UIPrivacyController();
  return ui.ScreenOf(screen);
}

}  // namespace

// ---- The brain ---------------------------------------------------------------------------------

DemoBrain::DemoBrain(DemoGeometry geometry, std::uint64_t seed, Skill skill)
    : _geometry(geometry), _skill(skill), _random(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

// The demo's own stream, so it never shifts the game's shared one.
float DemoBrain::Random01() { return _random.Next01(); }

void DemoBrain::Reset() {
  _lookTimer = 0.0f;
  _kickCooldown = 0.0f;
  _jumpCooldown = 0.0f;
  _waitUnderBall = 0.0f;
  _dodgeTimer = 0.0f;
  _dodgeSteer = 0;
  _target.reset();
}

Vector2 DemoBrain::LaunchDirection(Vector2 feet, Vector2 ball) { return (ball - feet).normalized(); }

bool DemoBrain::InKickArea(Vector2 player, bool facingLeft, Vector2 ball) const {
  const Vector2 feet = player + _geometry.feetOffset;
  float x = ball.x - feet.x;
  if (facingLeft) x = -x;
  const float y = ball.y - feet.y;
  // The area is a box for the demo's purposes; the ball touches it within its radius.
  const float r = _geometry.ballRadius * 0.8f;
  return x >= _geometry.kickMin.x - r && x <= _geometry.kickMax.x + r && y >= _geometry.kickMin.y - r &&
         y <= _geometry.kickMax.y + r;
}

Vector2 DemoBrain::PredictBall(Vector2 position, Vector2 velocity, float t, bool floats) const {
  for (float done = 0.0f; done + 1e-6f < t; done += kPredictStep)
    StepBall(_geometry, position, velocity, std::min(kPredictStep, t - done), floats);
  return position;
}

float DemoBrain::ShotOffset(Vector2 ball, float feetY, Vector2 target) const {
  Vector2 aim = target - ball;
  // A charged ball still falls a little: aim above the target by the drop over the flight.
  const float flight = aim.magnitude() / std::max(1.0f, _geometry.kickSpeed);
  aim.y += 0.5f * _geometry.ballGravity * flight * flight;
  aim = Rotate(aim, _aimError);
  const float reach = _geometry.kickMax.x + 0.1f;
  const float height = std::max(_geometry.kickMin.y, ball.y - feetY);
  if (aim.y <= 0.05f * aim.magnitude()) return Sign(aim.x) * reach;  // level or below: as flat as a kick goes
  return std::clamp(height * aim.x / aim.y, -reach, reach);
}

std::optional<Vector2> DemoBrain::ChooseTarget(const DemoView& view) const {
  std::optional<Vector2> best;
  float bestScore = 1e9f;
  for (const DemoView::Thing& e : view.enemies) {
    // Enemies above the ball take a straight shot; those below need the ball to come down on them.
    float score = (e.position - view.ball).magnitude();
    if (e.position.y > view.ball.y + 0.5f) score -= 2.0f;
    if (score < bestScore) bestScore = score, best = e.position;
  }
  for (const DemoView::Thing& s : view.stars) {
    const float score = (s.position - view.ball).magnitude() + (view.enemies.empty() ? 0.0f : 3.0f);
    if (score < bestScore) bestScore = score, best = s.position;
  }
  return best;
}

DemoBrain::Plan DemoBrain::PlanMeeting(const DemoView& view) const {
  const DemoGeometry& g = _geometry;
  const float feetY = g.floorTop + g.standHeight + g.feetOffset.y;  // standing on the floor
  const Vector2 target = _target.value_or(Vector2{0.0f, g.ceilingBottom - 1.5f});
  const float lo = g.kickMin.y, hi = g.kickMax.y;
  const float edge = g.wallInnerX - kArenaMargin;
  // The target straight, or its image in a wall or the ceiling: a ball pinned against a wall, or a
  // target below it, is reached off the cushion.
  const float wall = g.wallInnerX - g.ballRadius, ceiling = g.ceilingBottom - g.ballRadius;
  const std::array<Vector2, 4> aims{target, Vector2{2.0f * wall - target.x, target.y},
                                    Vector2{-2.0f * wall - target.x, target.y},
                                    Vector2{target.x, 2.0f * ceiling - target.y}};
  const std::array<float, 4> detour{0.0f, 1.5f, 1.5f, 2.5f};
  const bool ballInTheWay = view.ball.y < g.floorTop + 1.4f;

  Vector2 p = view.ball, v = view.ballVelocity;
  Plan fallback;
  fallback.goalX = std::clamp(p.x, -edge, edge);
  fallback.aim = target;
  for (float t = 0.0f; t <= kPlanHorizon; t += kPredictStep) {
    if (t > 0.0f) StepBall(g, p, v, kPredictStep, view.ballFloats);
    if (t <= 1.0f) fallback.goalX = std::clamp(p.x, -edge, edge);  // under where it hangs
    const float height = p.y - feetY;
    if (height < lo || height > hi) continue;
    Plan best;
    float bestCost = 1e9f;
    for (std::size_t i = 0; i < aims.size(); ++i) {
      const float dx = ShotOffset(p, feetY, aims[i]);
      const float x = p.x - dx;
      if (std::fabs(x) > edge) continue;  // no room to stand there
      const float travel = std::fabs(x - view.player.x);
      if (travel > g.runSpeed * t * 0.85f + 0.2f) continue;
      const bool crossing = ballInTheWay && std::fabs(view.ball.x - view.player.x) > 0.3f &&
                            (view.ball.x - view.player.x) * (x - view.ball.x) > 0.0f;
      const float cost = travel + detour[i] + (crossing ? 4.0f : 0.0f);
      if (cost >= bestCost) continue;
      bestCost = cost;
      best.goalX = x;
      best.facing = dx < -0.15f ? -1 : (dx > 0.15f ? 1 : 0);  // 0: a shot straight up, either side
      best.reachable = true;
      best.meetTime = t;
      best.aim = aims[i];
      best.crossing = crossing;
    }
    if (best.reachable) return best;
  }
  return fallback;
}

void DemoBrain::Look(const DemoView& view) {
  _lookTimer = _skill.minReaction + (_skill.maxReaction - _skill.minReaction) * Random01();
  _aimError = (2.0f * Random01() - 1.0f) * _skill.aimError;
  _skipThisKick = Random01() < _skill.missChance;
  _willDodge = Random01() < _skill.dodgeChance;
  _target = ChooseTarget(view);
  const Plan plan = PlanMeeting(view);
  _goalX = plan.goalX;
  _facing = plan.facing;
  _reachable = plan.reachable;
  _meetTime = plan.meetTime;
  _aim = plan.aim;
  _crossing = plan.crossing;
}

bool DemoBrain::ThreatAhead(const DemoView& view) const {
  for (const DemoView::Thing& e : view.enemies) {
    const Vector2 rel = e.position - view.player;
    if (rel.y > 1.0f || rel.y < -1.5f || std::fabs(rel.x) > 2.0f) continue;
    const float closing = -(e.velocity.x - view.playerSpeedX) * Sign(rel.x);
    if (std::fabs(rel.x) < 0.9f || (closing > 0.5f && std::fabs(rel.x) / closing < 0.55f)) return true;
  }
  return false;
}

int DemoBrain::BombEscape(const DemoView& view) const {
  for (const DemoView::Thing& b : view.bombs) {
    const Vector2 rel = b.position - view.player;
    if (rel.y < -0.5f || rel.y > 4.0f) continue;
    const float fall = std::max(0.5f, -b.velocity.y);
    const float landX = rel.x + b.velocity.x * (rel.y / fall);
    if (std::fabs(landX) > 0.9f) continue;
    if (landX != 0.0f) return landX > 0.0f ? -1 : 1;
    return view.player.x > 0.0f ? -1 : 1;  // straight above: away from the nearer wall
  }
  return 0;
}

int DemoBrain::SteerTowards(const DemoView& view, float goalX) const {
  const float error = goalX - view.player.x;
  // Let go early enough that the run's deceleration stops us on the spot.
  const float speed = view.playerSpeedX / std::max(0.1f, _geometry.runSpeed);
  const float braking = 0.55f * speed * speed + 0.12f;
  if (std::fabs(error) < braking && Sign(error) * view.playerSpeedX >= 0.0f) return 0;
  if (std::fabs(error) < 0.12f) return 0;
  return error > 0.0f ? 1 : -1;
}

DemoIntent DemoBrain::Decide(const DemoView& view, float dt) {
  DemoIntent intent;
  if (!view.playing) {
    Reset();
    return intent;
  }
  _lookTimer -= dt;
  _kickCooldown -= dt;
  _jumpCooldown -= dt;
  _dodgeTimer -= dt;
  if (_lookTimer <= 0.0f) Look(view);

  // ---- Feet ----
  if (_dodgeTimer > 0.0f) {
    intent.steer = _dodgeSteer;
  } else if (const int escape = _willDodge ? BombEscape(view) : 0; escape != 0) {
    _dodgeSteer = escape;
    _dodgeTimer = kDodgeTime;
    intent.steer = escape;
  } else {
    intent.steer = SteerTowards(view, _goalX);
    // Arrived but facing away from the shot: a tap towards it turns the character round.
    const bool facingWrong = _facing != 0 && (_facing < 0) != view.facingLeft;
    if (intent.steer == 0 && _reachable && facingWrong && view.onGround) intent.steer = _facing;
  }

  // ---- Kick ----
  const Vector2 feet = view.player + _geometry.feetOffset;
  if (_kickCooldown <= 0.0f && !view.kicking) {
    const bool inNow = InKickArea(view.player, view.facingLeft, view.ball);
    const Vector2 soonBall = view.ball + view.ballVelocity * 0.06f;
    const Vector2 soonPlayer = view.player + Vector2{view.playerSpeedX * 0.06f, 0.0f};
    const bool inSoon = InKickArea(soonPlayer, view.facingLeft, soonBall);
    bool want = false;
    if (inNow) {
      const float wanted = ShotOffset(view.ball, feet.y, _aim);
      const bool lined = std::fabs((view.ball.x - feet.x) - wanted) < 0.35f;
      want = lined || !inSoon;  // lined up, or about to lose it: kick now
    } else if (inSoon && (view.ballVelocity - Vector2{view.playerSpeedX, 0.0f}).magnitude() > 2.0f) {
      want = true;  // a fast ball: arm the kick as it comes in
    }
    if (want) {
      if (_skipThisKick) {
        _skipThisKick = false;  // fumbled: too late this time
        _kickCooldown = kKickCooldown;
      } else {
        intent.kick = true;
        _kickCooldown = kKickCooldown;
        _waitUnderBall = 0.0f;
      }
    }
  }

  // ---- Jump ----
  if (view.onGround && _jumpCooldown <= 0.0f && !view.kicking) {
    const float above = view.ball.y - feet.y;
    const bool jumpable = above > _geometry.kickMax.y && above < _geometry.kickMax.y + _geometry.jumpHeight;
    const bool under = std::fabs(view.ball.x - (feet.x + (view.facingLeft ? -0.5f : 0.5f))) < 0.7f;
    bool jump = false;
    if (_willDodge && ThreatAhead(view)) jump = true;
    // The ball lies between us and where we must stand: over it.
    const float toBall = view.ball.x - view.player.x;
    if (_crossing && std::fabs(toBall) < 1.3f && Sign(toBall) * view.playerSpeedX > 1.0f) jump = true;
    // Out of reach for a while to come: jump for it.
    if (jumpable && under && (!_reachable || _meetTime > 0.6f)) jump = true;
    if (!_reachable) _waitUnderBall += dt;
    if (_waitUnderBall > kGiveUpWaiting) {
      jump = true;
      intent.kick = true;  // a hopeful swing
      _kickCooldown = kKickCooldown;
      _waitUnderBall = 0.0f;
    }
    if (jump) {
      intent.jump = true;
      _jumpCooldown = kJumpCooldown;
    }
  }
  return intent;
}

// ---- The driver --------------------------------------------------------------------------------

DemoGeometry DemoPlayer::GeometryFromSettings() {
  const ActorSettings s = ActorSettings::Load();
  DemoGeometry g;
  g.floorTop = s.arena.floorTop;
  g.ceilingBottom = s.arena.ceilingBottom;
  g.wallInnerX = s.arena.wallInnerX;
  g.ballRadius = s.ballBody.radius;
  g.ballBounciness = s.ballBody.bounciness;
  g.ballGravity = s.ball.maxGravity * 9.81f;
  g.kickSpeed = s.ball.maxChargedSpeed;
  g.runSpeed = s.player.maxRunSpeed;
  g.standHeight = 0.5f * s.playerBody.colliderSize.y - s.playerBody.colliderOffset.y;
  g.feetOffset = s.playerBody.kickAnchorOffset;
  if (!s.playerBody.kickArea.empty()) {
    g.kickMin = g.kickMax = s.playerBody.kickArea.front();
    for (const Vector2& p : s.playerBody.kickArea) {
      g.kickMin = {std::min(g.kickMin.x, p.x), std::min(g.kickMin.y, p.y)};
      g.kickMax = {std::max(g.kickMax.x, p.x), std::max(g.kickMax.y, p.y)};
    }
  }
  // The jump as the character's physics step flies it: the rise until gravity has eaten the speed.
  const float perStep = s.player.maxGravity * s.player.gravityAccelerationRate;
  if (perStep > 0.0f && s.player.maxJumpSpeed > 0.0f) {
    float v = s.player.maxJumpSpeed, h = 0.0f;
    for (int i = 0; i < 1000 && v > 0.0f; ++i) {
      v -= perStep;
      h += std::max(0.0f, v) * Time::kFixedStep;
    }
    g.jumpHeight = h;
  }
  return g;
}

DemoPlayer::DemoPlayer(std::uint64_t seed) : DemoPlayer(GeometryFromSettings(), seed) {}

DemoPlayer::DemoPlayer(DemoGeometry geometry, std::uint64_t seed)
    : _brain(geometry, seed), _rng(seed ^ 0xD1B54A32D192ED03ull) {
  if (_rng == 0) _rng = 1;
  // Room for a crowded arena up front, so reading it never allocates mid-round.
  for (auto* v : {&_view.enemies, &_view.bombs, &_view.stars}) v->reserve(64);
  _enemies.reserve(64);
  _bombs.reserve(64);
  _stars.reserve(64);
  _buttons.reserve(64);
  Log::Info("DEMO: the demo player takes the controls");
}

DemoPlayer::~DemoPlayer() { ReleaseKeys(); }

bool DemoPlayer::ReadWorld(DemoView& view) {
  view.enemies.clear();
  view.bombs.clear();
  view.stars.clear();
  WorldController* world = WorldController::Instance;
  PlayerController* player = PlayerController::Instance;
  if (!world || !player) {
    view.playing = false;
    return false;
  }
  view.playing = world->GamePlaying();
  view.player = XY(player->transform().position());
  view.playerSpeedX = player->CurrentXSpeed();
  view.onGround = player->OnGround();
  view.facingLeft = player->FacingLeft();
  view.kicking = player->Kicking();
  if (Ball* ball = player->GetBall()) {
    view.ball = XY(ball->transform().position());
    const Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    view.ballVelocity = body ? body->velocity() : Vector2{};
    view.ballCharged = ball->IsCharged();
    view.ballFloats = body && body->gravityScale() == 0.0f;
  }
  if (Transform* root = world->WorldTransform()) {
    _enemies.clear();
    _bombs.clear();
    _stars.clear();
    root->gameObject().CollectInChildren(_enemies, false);
    root->gameObject().CollectInChildren(_bombs, false);
    root->gameObject().CollectInChildren(_stars, false);
    auto thing = [](const Component& c) {
      const Rigidbody2D* body = c.GetComponent<Rigidbody2D>();
      return DemoView::Thing{XY(c.transform().position()), body ? body->velocity() : Vector2{}};
    };
    for (const Enemy* e : _enemies)
      if (e->CurrentEnemyState() != Enemy::EnemyState::Dead && e->CurrentHealth() > 0) view.enemies.push_back(thing(*e));
    for (const Bomb* b : _bombs) view.bombs.push_back(thing(*b));
    for (const Star* s : _stars) view.stars.push_back(thing(*s));
  }
  return true;
}

void DemoPlayer::Tick(float realDeltaTime) {
  ++_tick;
  // The system may have let go of our keys (focus lost, app paused): then they are up.
  if (_rightHeld && _rightSince < _tick - 1 && !Input::GetKey(KeyCode::RightArrow)) _rightHeld = false;
  if (_leftHeld && _leftSince < _tick - 1 && !Input::GetKey(KeyCode::LeftArrow)) _leftHeld = false;

  if (Input::applicationPaused()) {
    ReleaseKeys();
    _brain.Reset();
    return;
  }
  // A full-screen ad covers the game: watch it, then close it as a player would.
  if (WatchAd(realDeltaTime)) {
    ReleaseKeys();
    _brain.Reset();
    return;
  }
  // Without screens (a bare round) the round is all there is, as the world controller sees it.
  const UIController* ui = UIController::Instance;
  const UIController::UIType active = ui ? ui->ActiveUI() : UIController::UIType::Game;
  if (active != _screen) {
    _screen = active;
    _screenTime = 0.0f;
    _pressesOnScreen = 0;
    _nextPressAt = 0.8f + 0.8f * static_cast<float>((_rng = _rng * 6364136223846793005ull + 1442695040888963407ull) >> 40) /
                              static_cast<float>(1u << 24);
    // Half the time a beginner takes the offer to play on.
    _acceptContinue = ((_rng >> 33) & 1u) != 0;
    _ageStep = 0;
  }
  _screenTime += realDeltaTime;

  if (active == UIController::UIType::Game) {
    PlayRound(realDeltaTime * Time::TimeScale());
  } else {
    ReleaseKeys();
    _brain.Reset();
    PressOnScreen(active);
  }
}

bool DemoPlayer::WatchAd(float realDeltaTime) {
  const AdObject* ad = AdsSdk::Current().showingFullScreen();
  if (!ad) {
    _adTime = 0.0f;
    _lastAdTap = -1.0f;
    return false;
  }
  _adTime += realDeltaTime;
  // An interstitial gets a look; a video is watched to its end, so it pays.
  bool done = _adTime > 1.5f;
  if (ad->kind() == AdObject::Kind::RewardBasedVideo) {
    const auto* desktop = dynamic_cast<const DesktopAds*>(&AdsSdk::Current());
    done = desktop ? desktop->videoSecondsLeft() <= 0.0f && _adTime > 0.5f
                   : static_cast<const RewardBasedVideoAd*>(ad)->rewarded();
  }
  if (done && _adTime - _lastAdTap > 0.5f) {
    _lastAdTap = _adTime;
    const Rect close = DesktopAds::CloseButtonRect({Screen::width(), Screen::height()});
    InjectTap(close.center());
  }
  return true;
}

void DemoPlayer::PlayRound(float dt) {
  ReadWorld(_view);
  if (WorldController* world = WorldController::Instance) {
    const int state = static_cast<int>(world->CurrentGameState());
    if (state != _lastState && world->CurrentGameState() == WorldController::GameStateType::GamePlaying &&
        _lastState != static_cast<int>(WorldController::GameStateType::GamePlaying)) {
      ++_roundsSeen;
      Log::Info("DEMO: round " + std::to_string(_roundsSeen) + " starts");
    }
    _lastState = state;
  }
  if (!_view.playing) {
    ReleaseKeys();
    _brain.Reset();
    return;
  }
  Apply(_brain.Decide(_view, dt));
}

void DemoPlayer::HoldKey(Input::KeyCode key, bool& held, bool down) {
  if (held == down) return;
  Input::InjectKey(key, down);
  held = down;
  (key == KeyCode::RightArrow ? _rightSince : _leftSince) = _tick;
}

void DemoPlayer::Apply(const DemoIntent& intent) {
  // Let go of one arrow before pressing the other, as a hand would.
  HoldKey(KeyCode::RightArrow, _rightHeld, intent.steer > 0);
  HoldKey(KeyCode::LeftArrow, _leftHeld, intent.steer < 0);
  if (intent.jump) {
    Input::InjectKeyDown(KeyCode::Space);
    Input::InjectKeyUp(KeyCode::Space);
  }
  if (intent.kick) {
    Input::InjectKeyDown(KeyCode::K);
    Input::InjectKeyUp(KeyCode::K);
  }
}

void DemoPlayer::ReleaseKeys() {
  HoldKey(KeyCode::RightArrow, _rightHeld, false);
  HoldKey(KeyCode::LeftArrow, _leftHeld, false);
}

int DemoPlayer::ButtonPreference(UIController::UIType screen, std::string_view name, bool acceptContinue) {
  static constexpr const char* kNever[] = {"pause", "reset", "erase", "buy", "purchase", "rate", "shop",
                                           "options", "credits", "privacy", "policy", "facebook", "twitter",
                                           "mail", "feedback", "link", "store", "more", "promo"};
  static constexpr const char* kYes[] = {"yes", "continue", "revive", "watch", "video"};
  static constexpr const char* kNo[] = {"no", "skip", "decline", "cancel", "close"};
  static constexpr const char* kAgain[] = {"replay", "restart", "retry", "again", "play", "menu", "home"};
  static constexpr const char* kPlay[] = {"play", "start"};
  static constexpr const char* kResume[] = {"resume", "continue", "play", "back"};
  static constexpr const char* kNotNow[] = {"later", "not", "no", "close", "cancel"};
  static constexpr const char* kDecline[] = {"no", "later", "cancel", "close", "ok"};
  static constexpr const char* kOk[] = {"ok", "close", "continue", "back"};
  static constexpr const char* kSkip[] = {"skip", "close", "done", "play", "next"};
  static constexpr const char* kBack[] = {"back", "close", "home", "menu"};
  static constexpr const char* kSubmit[] = {"submit", "ok", "continue"};
  std::span<const char* const> wanted;
  switch (screen) {
    case UIType::GameContinue: wanted = acceptContinue ? std::span<const char* const>(kYes) : kNo; break;
    case UIType::GameOver: wanted = kAgain; break;
    case UIType::MainMenu: wanted = kPlay; break;
    case UIType::Pause: wanted = kResume; break;
    case UIType::RateGame: wanted = kNotNow; break;
    case UIType::Confirm: wanted = kDecline; break;  // never yes to a question we did not ask
    case UIType::Info: wanted = kOk; break;
    case UIType::Tutorial: wanted = kSkip; break;
    case UIType::Mission:
    case UIType::Shop:
    case UIType::Options:
    case UIType::Credits: wanted = kBack; break;
    case UIType::Privacy: wanted = kSubmit; break;
    default: return 0;  // the game screen's buttons are the round's own
  }
  int count = 0;
  const auto words = Words(name, count);
  for (int w = 0; w < count; ++w)
    for (const char* never : kNever)
      if (words[static_cast<std::size_t>(w)] == never) return 0;
  int score = static_cast<int>(wanted.size());
  for (const char* want : wanted) {
    for (int w = 0; w < count; ++w)
      if (words[static_cast<std::size_t>(w)] == want) return score;
    --score;
  }
  return 0;
}

Button* DemoPlayer::BestButton(UIController::UIType screen) {
  UIController* ui = UIController::Instance;
  if (!ui) return nullptr;
  // The screen's own object when the controller knows it, else the whole canvas.
  const GameObject* root = &ui->gameObject();
  if (const Component* own = ScreenComponent(*ui, screen)) root = &own->gameObject();

  _buttons.clear();
  root->CollectInChildren(_buttons, false);
  Button* best = nullptr;
  int bestScore = 0;
  for (Button* b : _buttons) {
    if (!b->IsInteractable()) continue;
    const int score = ButtonPreference(screen, b->gameObject().name(), _acceptContinue);
    if (score > bestScore && TapPointOf(b->gameObject())) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

void DemoPlayer::PressOnScreen(UIController::UIType screen) {
  if (_screenTime < _nextPressAt) return;
  if (screen == UIType::Privacy) {
    FillInAge();
    return;
  }
  if (Button* button = BestButton(screen)) {
    if (const auto point = TapPointOf(button->gameObject())) {
      InjectTap(*point);
      Log::Info("DEMO: [" + button->gameObject().name() + "] tapped");
    }
    ++_pressesOnScreen;
    _nextPressAt = _screenTime + 1.5f;  // the screen may still be sliding in; try again
    return;
  }
  // Nothing to press yet (a button that shows late, an offer that runs out by itself); a screen
  // that keeps us waiting gets the back key, as a player would try.
  const bool backHelps = screen != UIType::Display && screen != UIType::Privacy && screen != UIType::GameContinue &&
                         screen != UIType::MainMenu;
  if (backHelps && _screenTime > 6.0f) {
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectKeyUp(KeyCode::Escape);
    Log::Info("DEMO: presses the back key");
    _nextPressAt = _screenTime + 3.0f;
    return;
  }
  _nextPressAt = _screenTime + 0.5f;
}

}  // namespace ka

namespace ka {

GameObject* DemoPlayer::FindActive(std::string_view name, bool prefix) {
  const UIController* ui = UIController::Instance;
  const Scene* scene = ui ? ui->gameObject().scene() : nullptr;
  if (!scene) return nullptr;
  auto matches = [&](const GameObject& g) {
    const std::string& n = g.name();
    return prefix ? n.compare(0, name.size(), name) == 0 : n == name;
  };
  // Depth first through the active objects only.
  struct Walk {
    static GameObject* In(GameObject& g, const decltype(matches)& m) {
      if (!g.activeInHierarchy()) return nullptr;
      if (m(g)) return &g;
      for (int i = 0; i < g.childCount(); ++i)
        if (GameObject* found = In(g.GetChild(i), m)) return found;
      return nullptr;
    }
  };
  for (int r = 0; r < scene->rootCount(); ++r)
    if (GameObject* found = Walk::In(scene->GetRoot(r), matches)) return found;
  return nullptr;
}

bool DemoPlayer::Tap(std::string_view name, bool prefix) {
  const GameObject* object = FindActive(name, prefix);
  const std::optional<Vector2> point = object ? TapPointOf(*object) : std::nullopt;
  if (!point) return false;
  InjectTap(*point);
  return true;
}

void DemoPlayer::FillInAge() {
  // One field a step, a moment apart, as fingers would: month, day, year, then submit. An adult's
  // date, so every part of the game runs; a step that finds nothing to press starts over.
  bool done = true;
  switch (_ageStep) {
    case 0: done = Tap("Month Dropdown"); break;
    case 1: done = Tap("Item 6", /*prefix=*/true); break;
    case 2: done = Tap("Day Input Field"); break;
    case 3:
      Input::InjectText("15");
      Input::InjectKeyDown(KeyCode::Return);
      Input::InjectKeyUp(KeyCode::Return);
      break;
    case 4: done = Tap("Year Input Field"); break;
    case 5:
      Input::InjectText("1990");
      Input::InjectKeyDown(KeyCode::Return);
      Input::InjectKeyUp(KeyCode::Return);
      break;
    default:
      if (Button* submit = BestButton(UIType::Privacy)) {
        if (const auto point = TapPointOf(submit->gameObject())) InjectTap(*point);
        Log::Info("DEMO: submits a date of birth");
      } else {
        done = false;
      }
      break;
  }
  _ageStep = done ? _ageStep + 1 : 0;
  if (_ageStep > 6) _ageStep = 0;  // still here after submitting: try again from the top
  _nextPressAt = _screenTime + (done ? 0.35f : 1.0f);
}

}  // namespace ka
