// Input: the event queue and the frame state it feeds. See input.h for the frame rule.
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/time/engine.h"

namespace ka {
namespace {

constexpr int kMouseButtons = 3;
// Key codes index the key array directly; slot 0 belongs to None and is never pressed, because
// ValidKey rejects it.
constexpr std::size_t kKeys = static_cast<std::size_t>(Input::KeyCode::Count);

// One queued event of any kind. For MouseScroll, position carries the wheel delta; down matters
// only for buttons and keys, and its default of false makes a plain event a release.
struct InputEvent {
  enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseButton,
                    MouseScroll, Key, Text, ReleaseAll };
  Kind kind = Kind::Text;
  int id = 0;  // finger id, mouse button or key code
  bool down = false;
  Vector2 position;
  std::string text;
};

// held lasts from press to release across frames, while down and up live for one frame until
// BeginFrame clears them. At most one of the two is set in a frame, since ApplyMouse and ApplyKey
// defer a second edge.
struct ButtonState {
  bool held = false;
  bool down = false;  // went down in this frame
  bool up = false;    // went up in this frame
  bool edge() const { return down || up; }
};

struct State {
  std::vector<InputEvent> queue;
  std::vector<InputEvent> applying;  // the poll's events (buffers keep their capacity)
  std::vector<InputEvent> deferred;  // events that wait for the next poll
  std::vector<Touch> touches;        // in the order the fingers went down
  std::array<ButtonState, kMouseButtons> mouse{};
  std::array<ButtonState, kKeys> keys{};
  Vector2 mousePosition;
  Vector2 scroll;
  std::string text;
  int mouseTouchId = -1;  // the touch the left button drives, -1 when none
  bool multiTouch = true;
  bool simulateMouse = true;
  bool paused = false;
  bool anyKeyDown = false;
};

State& S() {
  static State state;
  return state;
}

// The phases that use up a finger's one edge per frame. Moved and Stationary do not, so a finger
// that only moved can still be lifted in the same frame.
bool IsEdge(Touch::TouchPhase p) {
  return p == Touch::TouchPhase::Began || p == Touch::TouchPhase::Ended ||
         p == Touch::TouchPhase::Canceled;
}
bool IsGone(Touch::TouchPhase p) {
  return p == Touch::TouchPhase::Ended || p == Touch::TouchPhase::Canceled;
}

Touch* FindTouch(int fingerId) {
  for (Touch& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Looks only at the touches in the frame state, including those lifted in this frame, so the
// mouse's touch never shares an id with a touch still reported.
int LowestFreeFingerId() {
  for (int id = 0;; ++id)
    if (!FindTouch(id)) return id;
}

bool ValidKey(int key) { return key > 0 && key < static_cast<int>(kKeys); }

void Enqueue(InputEvent e) { S().queue.push_back(std::move(e)); }

// One poll's bookkeeping: which streams have an event waiting for the next frame.
class Applier {
 public:
  // Applies the events in order. Each one either changes the frame state or goes to the deferred
  // list, and once the barrier is up everything left is deferred unseen.
  void Run(std::vector<InputEvent>& events) {
    for (InputEvent& e : events) {
      if (_barrier) { Defer(std::move(e)); continue; }
      Apply(std::move(e));
    }
  }

 private:
  void Defer(InputEvent e) { S().deferred.push_back(std::move(e)); }

  bool FingerBlocked(int id) const {
    return std::find(_blockedFingers.begin(), _blockedFingers.end(), id) != _blockedFingers.end();
  }
  // Blocks the finger along with deferring the event, so its later events in this poll queue up
  // behind and cannot overtake it.
  void DeferFinger(InputEvent e) {
    if (!FingerBlocked(e.id)) _blockedFingers.push_back(e.id);
    Defer(std::move(e));
  }

  // Checks the stream's block before the event is looked at. Fingers and keys block one by one,
  // the mouse as a whole. Queued A down, A up, A down takes three polls: the first applies the
  // press, the second the release, the third the new press.
  void Apply(InputEvent e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
      case K::TouchBegin: case K::TouchMove: case K::TouchEnd: case K::TouchCancel:
        if (FingerBlocked(e.id)) { Defer(std::move(e)); return; }
        ApplyTouch(std::move(e));
        return;
      case K::MouseMove: case K::MouseButton: case K::MouseScroll:
        if (_mouseBlocked) { Defer(std::move(e)); return; }
        ApplyMouse(std::move(e));
        return;
      case K::Key:
        if (_blockedKeys.test(static_cast<std::size_t>(e.id))) { Defer(std::move(e)); return; }
        ApplyKey(std::move(e));
        return;
      case K::Text:
        // Text has no edges, so it is held back only by the barrier; several text events in one
        // poll are joined.
        S().text += e.text;
        return;
      case K::ReleaseAll:
        // Something before it waits for a later frame: keep the release behind it, and with it
        // everything after.
        if (!S().deferred.empty()) { _barrier = true; Defer(std::move(e)); return; }
        ReleaseAll();
        return;
    }
  }

  // Applies one touch event to the list. Begin, Move and End queued together show as Began at the
  // moved position in this frame, and as Ended in the next, because the End meets a finger that
  // already had its edge.
  void ApplyTouch(InputEvent e) {
    State& s = S();
    Touch* t = FindTouch(e.id);
    if (e.kind == InputEvent::Kind::TouchBegin) {
      if (t) {
        if (IsGone(t->phase)) { DeferFinger(std::move(e)); return; }  // lifted this frame: next
        Log::Warning("INPUT: [touch " + std::to_string(e.id) + "] began twice; ignored");
        return;
      }
      if (!s.multiTouch && !s.touches.empty()) {
        const bool allGone = std::all_of(s.touches.begin(), s.touches.end(),
                                         [](const Touch& o) { return IsGone(o.phase); });
        if (allGone) DeferFinger(std::move(e));  // the single slot frees next frame
        return;                                  // a second finger is ignored
      }
      // Appending keeps the list in the order the fingers went down, which is the order GetTouch
      // promises.
      s.touches.push_back(Touch{e.id, e.position, Vector2{}, Touch::TouchPhase::Began});
      return;
    }
    if (!t) return;  // a finger we never saw begin (ignored by the multi-touch switch)
    if (e.kind == InputEvent::Kind::TouchMove) {
      // The touch is erased before the next poll's events, so a move that trails its own lift
      // finds no touch there and is dropped.
      if (IsGone(t->phase)) { DeferFinger(std::move(e)); return; }
      // Deltas add up over the poll: from x = 10, moves to 14 and 20 give 4 + 6 = 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // A finger that began in this frame stays Began, or the game would miss the press; its
      // position and delta still change.
      if (t->phase != Touch::TouchPhase::Began) t->phase = Touch::TouchPhase::Moved;
      return;
    }
    // End or cancel: a finger that had its edge this frame is lifted next frame.
    if (IsEdge(t->phase)) { DeferFinger(std::move(e)); return; }
    if (e.kind == InputEvent::Kind::TouchEnd) {
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = Touch::TouchPhase::Ended;
    } else {
      // A cancel event carries no position, so the touch keeps its last one.
      t->phase = Touch::TouchPhase::Canceled;
    }
  }

  void ApplyMouse(InputEvent e) {
    State& s = S();
    if (e.kind == InputEvent::Kind::MouseScroll) { s.scroll += e.position; return; }
    if (e.kind == InputEvent::Kind::MouseMove) {
      s.mousePosition = e.position;
      // While the left button drives a touch, the pointer's moves are replayed as that finger's
      // moves.
      if (s.mouseTouchId >= 0) MouseTouch(InputEvent::Kind::TouchMove);
      return;
    }
    if (e.id < 0 || e.id >= kMouseButtons) return;
    ButtonState& b = s.mouse[static_cast<std::size_t>(e.id)];
    if (e.down == b.held) {  // a press while held, a release while up: nothing changes
      s.mousePosition = e.position;
      return;
    }
    // A second edge of the same button waits and holds back the whole mouse stream. The pointer is
    // left where it was, so the position of a waiting release does not show a frame early.
    if (b.edge()) { _mouseBlocked = true; Defer(std::move(e)); return; }
    s.mousePosition = e.position;
    b.held = e.down;
    (e.down ? b.down : b.up) = true;
    if (e.id != 0) return;
    if (e.down && s.simulateMouse) {
      // The pointer position was stored above because MouseTouch reads it from the state, not from
      // the event.
      MouseTouch(InputEvent::Kind::TouchBegin);
    } else if (!e.down && s.mouseTouchId >= 0) {
      MouseTouch(InputEvent::Kind::TouchEnd);
      s.mouseTouchId = -1;
    }
  }

  // The left button's touch follows the button, whose own rule already spaced its edges.
  void MouseTouch(InputEvent::Kind kind) {
    State& s = S();
    InputEvent t;
    t.kind = kind;
    t.position = s.mousePosition;
    if (kind == InputEvent::Kind::TouchBegin) {
      t.id = LowestFreeFingerId();
      ApplyTouch(t);
      if (FindTouch(t.id)) s.mouseTouchId = t.id;
      return;
    }
    t.id = s.mouseTouchId;
    if (FingerBlocked(t.id)) { Defer(std::move(t)); return; }
    ApplyTouch(std::move(t));
  }

  void ApplyKey(InputEvent e) {
    if (!ValidKey(e.id)) return;
    ButtonState& k = S().keys[static_cast<std::size_t>(e.id)];
    // Comparing with held also makes it harmless to release a key that ReleaseAll has already let
    // go.
    if (e.down == k.held) return;  // key repeat, or a release we already applied
    if (k.edge()) { _blockedKeys.set(static_cast<std::size_t>(e.id)); Defer(std::move(e)); return; }
    k.held = e.down;
    (e.down ? k.down : k.up) = true;
    if (e.down) S().anyKeyDown = true;
  }

  // Turns one release into ordinary cancel and button-up or key-up events and sends them through
  // Apply, so the rule of one edge per frame still holds: a key pressed in this frame gets its
  // release in the next. Apply calls this only while nothing is deferred, so no stream is blocked
  // at the start.
  void ReleaseAll() {
    State& s = S();
    std::vector<int> ids;
    for (const Touch& t : s.touches)
      if (!IsGone(t.phase)) ids.push_back(t.fingerId);
    for (int id : ids) {
      InputEvent e;
      e.kind = InputEvent::Kind::TouchCancel;
      e.id = id;
      Apply(std::move(e));
    }
    // Must come before the buttons are released, or the left button's release would also try to
    // end the canceled touch.
    if (s.mouseTouchId >= 0) s.mouseTouchId = -1;  // its touch was canceled above
    for (int b = 0; b < kMouseButtons; ++b) {
      if (!s.mouse[static_cast<std::size_t>(b)].held) continue;
      InputEvent e;
      e.kind = InputEvent::Kind::MouseButton;
      e.id = b;
      e.position = s.mousePosition;
      Apply(std::move(e));
    }
    // Starts at 1 to skip None.
    for (std::size_t k = 1; k < kKeys; ++k) {
      if (!s.keys[k].held) continue;
      InputEvent e;
      e.kind = InputEvent::Kind::Key;
      e.id = static_cast<int>(k);
      Apply(std::move(e));
    }
  }

  std::vector<int> _blockedFingers;
  std::bitset<kKeys> _blockedKeys;
  bool _mouseBlocked = false;
  bool _barrier = false;
};

// Closes the last frame: lifted touches go, edges, deltas, scroll and text are cleared, while held
// states and the pointer position carry over. It has to run before the new events, since leftover
// edges would make Applier defer them.
void BeginFrame() {
  State& s = S();
  std::erase_if(s.touches, [](const Touch& t) { return IsGone(t.phase); });
  for (Touch& t : s.touches) {
    t.phase = Touch::TouchPhase::Stationary;
    t.deltaPosition = Vector2{};
  }
  for (ButtonState& b : s.mouse) b.down = b.up = false;
  for (ButtonState& k : s.keys) k.down = k.up = false;
  s.scroll = Vector2{};
  s.text.clear();
  s.anyKeyDown = false;
}

// Null for an unknown button, which the getters turn into false. Key does the same for None and
// Count.
const ButtonState* Mouse(int button) {
  if (button < 0 || button >= kMouseButtons) return nullptr;
  return &S().mouse[static_cast<std::size_t>(button)];
}
const ButtonState* Key(Input::KeyCode key) {
  const int k = static_cast<int>(key);
  return ValidKey(k) ? &S().keys[static_cast<std::size_t>(k)] : nullptr;
}

InputEvent Make(InputEvent::Kind kind, int id, Vector2 position = {}, bool down = false) {
  InputEvent e;
  e.kind = kind;
  e.id = id;
  e.position = position;
  e.down = down;
  return e;
}

}  // namespace

// ---- Frame state ---------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = S().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("INPUT: GetTouch(" + std::to_string(index) + ") with " +
               std::to_string(touches.size()) + " touches");
    return Touch{};
  }
  return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) { const auto* b = Mouse(button); return b && b->down; }
bool Input::GetMouseButton(int button) { const auto* b = Mouse(button); return b && b->held; }
bool Input::GetMouseButtonUp(int button) { const auto* b = Mouse(button); return b && b->up; }
Vector3 Input::mousePosition() { return Vector3{S().mousePosition}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::GetKeyDown(KeyCode key) { const auto* k = Key(key); return k && k->down; }
bool Input::GetKey(KeyCode key) { const auto* k = Key(key); return k && k->held; }
bool Input::GetKeyUp(KeyCode key) { const auto* k = Key(key); return k && k->up; }
bool Input::anyKeyDown() { return S().anyKeyDown; }

// Refers to the live buffer, which the next Poll clears; copy the text to keep it longer.
const std::string& Input::inputString() { return S().text; }

// ---- Switches ------------------------------------------------------------------------------

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool enabled) { S().simulateMouse = enabled; }

// ---- Injection -----------------------------------------------------------------------------

void Input::InjectTouchBegin(int fingerId, Vector2 position) {
  // -1 stands for "no touch" in mouseTouchId, so negative ids must not enter the list. The other
  // touch calls need no such check: an id without a touch is ignored when applied.
  if (fingerId < 0) { Log::Warning("INPUT: negative finger id ignored"); return; }
  Enqueue(Make(InputEvent::Kind::TouchBegin, fingerId, position));
}
void Input::InjectTouchMove(int fingerId, Vector2 position) {
  Enqueue(Make(InputEvent::Kind::TouchMove, fingerId, position));
}
void Input::InjectTouchEnd(int fingerId, Vector2 position) {
  Enqueue(Make(InputEvent::Kind::TouchEnd, fingerId, position));
}
void Input::InjectTouchCancel(int fingerId) {
  Enqueue(Make(InputEvent::Kind::TouchCancel, fingerId));
}
void Input::InjectMouseMove(Vector2 position) {
  Enqueue(Make(InputEvent::Kind::MouseMove, 0, position));
}
void Input::InjectMouse(int button, bool down, Vector2 position) {
  Enqueue(Make(InputEvent::Kind::MouseButton, button, position, down));
}
void Input::InjectMouseScroll(Vector2 delta) {
  Enqueue(Make(InputEvent::Kind::MouseScroll, 0, delta));
}
void Input::InjectKey(KeyCode key, bool down) {
  Enqueue(Make(InputEvent::Kind::Key, static_cast<int>(key), {}, down));
}
void Input::InjectText(std::string_view utf8) {
  if (utf8.empty()) return;
  InputEvent e = Make(InputEvent::Kind::Text, 0);
  e.text.assign(utf8);
  Enqueue(std::move(e));
}
void Input::InjectReleaseAll() { Enqueue(Make(InputEvent::Kind::ReleaseAll, 0)); }

void Input::InjectApplicationPause(bool paused) {
  State& s = S();
  // Repeats stop here, so several causes of a pause in a row release the input and reach the
  // engine once.
  if (s.paused == paused) return;
  // Stored before the engine is called, so its hooks already read the new value from
  // applicationPaused.
  s.paused = paused;
  // Only queues the release; held input stays visible until the next Poll.
  if (paused) InjectReleaseAll();
  if (Engine* engine = Engine::Current()) engine->ApplicationPause(paused);
}
bool Input::applicationPaused() { return S().paused; }

// ---- Lifecycle -----------------------------------------------------------------------------

void Input::Poll() {
  State& s = S();
  BeginFrame();
  // The swap leaves queue empty, so an injection during the run cannot grow the vector being
  // iterated.
  s.applying.swap(s.queue);  // events injected while applying land in the next frame
  s.deferred.clear();
  // A fresh Applier for each poll, so blocks and the barrier last for one frame only.
  Applier().Run(s.applying);
  // Waiting events go first, ahead of anything queued meanwhile.
  s.deferred.insert(s.deferred.end(), std::make_move_iterator(s.queue.begin()),
                    std::make_move_iterator(s.queue.end()));
  s.queue.clear();
  // The deferred list, with the newer events behind it, becomes the next poll's queue, and the
  // buffers trade places instead of being reallocated.
  s.queue.swap(s.deferred);
  s.applying.clear();
}

void Input::Reset() { S() = State{}; }

std::size_t Input::queuedEvents() { return S().queue.size(); }

bool Input::FingerIdInUse(int fingerId) {
  if (FindTouch(fingerId)) return true;
  using K = InputEvent::Kind;
  // Queued events count too, so an id whose TouchEnd is still waiting is not handed to a new
  // finger. The kind is checked because id also holds mouse buttons and key codes.
  return std::any_of(S().queue.begin(), S().queue.end(), [fingerId](const InputEvent& e) {
    return e.id == fingerId &&
           (e.kind == K::TouchBegin || e.kind == K::TouchMove || e.kind == K::TouchEnd ||
            e.kind == K::TouchCancel);
  });
}

}  // namespace ka
