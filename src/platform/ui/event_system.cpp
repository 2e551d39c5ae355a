/*
 * Turns touch and mouse input into pointer events on UI objects. When there is something to do,
 * Process has the canvases laid out, then takes each finger, or the mouse when no finger is down,
 * through raycast, hover, press, drag and release in that order. Handlers can change the UI or
 * disable the event system midway, so targets are kept in weak handles and the pointer map is not
 * cleared until the pass has ended. The system enabled last is the current one and hands back to
 * its predecessor when disabled.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/execute_events.h"

namespace ka {
namespace {

Weak<EventSystem>& Current() {
  static Weak<EventSystem> current;
  return current;
}

// Shares the map with the finger ids; negative finger ids are skipped, so the two cannot collide.
constexpr int kMouseId = -1;

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
  for (const GameObject* g = of; g; g = g->parent())
    if (g == a) return true;
  return false;
}

}  // namespace

EventSystem::~EventSystem() {
  if (Current().get() == this) Current().reset();
}

EventSystem* EventSystem::current() { return Current().get(); }

void EventSystem::OnEnable() {
  // Without this check, a system that is already current would record itself as its own
  // predecessor.
  if (Current().get() != this) _previous = Current();
  Current() = this;
}

void EventSystem::OnDisable() {
  // Runs before the hand-over, so the handlers it calls still find this system as the current one.
  ReleaseAll();
  if (Current().get() == this) Current() = _previous;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
  static std::vector<RaycastResult> hits;  // cast every frame a finger is down; kept between casts
  Canvas::RaycastAll(screenPoint, hits);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
  hits.clear();  // no handles kept alive between casts
  return top;
}

bool EventSystem::IsPointerOverGameObject() const {
  return std::any_of(_pointers.begin(), _pointers.end(),
                     [](const auto& kv) { return static_cast<bool>(kv.second.data.pointerCurrentRaycast.gameObject); });
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  GameObject* old = _selected.get();
  if (old == selected) return;
  // Stored before any handler runs: a deselect handler already reads the new selection, and a
  // nested call with the same object returns at once.
  _selected = selected;
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have moved the selection on; only the newest choice gets select.
  if (selected && _selected.get() == selected)
    ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
}

// ---- The frame ------------------------------------------------------------------------------------

void EventSystem::Process() {
  _processing = true;
  ProcessPointers();
  _processing = false;
  if (_clearPending) {
    _clearPending = false;
    _pointers.clear();
  }
}

void EventSystem::ProcessPointers() {
  const int touches = Input::touchCount();
  const bool mouseActive = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) ||
                           Input::mouseScrollDelta().y != 0.0f;
  const auto mouse = _pointers.find(kMouseId);
  const bool mouseMoved = mouse == _pointers.end() || Vector2(Input::mousePosition()) != mouse->second.data.position;
  // An idle frame skips layout and raycasts. More than one pointer means a finger is left to
  // release; a lone leftover finger gets through too, because a mouse without an entry counts as
  // moved.
  if (touches == 0 && !mouseActive && !mouseMoved && _pointers.size() <= 1) return;

  // The raycasts below depend on rects, so pending layout changes are settled first.
  Canvas::ForceUpdateCanvases();

  if (touches > 0) {
    // Fingers seen this frame; a handful at most, kept in a reused list (no allocation per frame).
    static std::vector<int> seen;
    seen.clear();
    for (int i = 0; i < touches; ++i) {
      const Touch t = Input::GetTouch(i);
      if (t.fingerId < 0) continue;
      seen.push_back(t.fingerId);
      const bool pressed = t.phase == Touch::TouchPhase::Began;
      const bool released = t.phase == Touch::TouchPhase::Ended || t.phase == Touch::TouchPhase::Canceled;
      Pointer& p = PointerFor(t.fingerId);
      p.data.pointerId = t.fingerId;
      ProcessPointer(p, pressed, released, t.position);
      if (_clearPending) return;  // a handler switched the event system off
      if (released)
        if (const auto it = _pointers.find(t.fingerId); it != _pointers.end()) ErasePointer(it);
    }
    // Fingers that vanished without an end (focus lost) are released where they were.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
      if (it->first != kMouseId && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
        ProcessPointer(it->second, false, true, it->second.data.position);
        if (_clearPending) return;
        it = ErasePointer(it);
      } else {
        ++it;
      }
    }
    return;
  }

  // No finger is down any more, so remaining finger entries are released at their last position
  // before the mouse takes over.
  for (auto it = _pointers.begin(); it != _pointers.end();) {
    if (it->first != kMouseId) {
      ProcessPointer(it->second, false, true, it->second.data.position);
      if (_clearPending) return;
      it = ErasePointer(it);
    } else {
      ++it;
    }
  }
  Pointer& m = PointerFor(kMouseId);
  m.data.pointerId = kMouseId;
  ProcessPointer(m, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::mousePosition());
  if (_clearPending) return;
  const float wheel = Input::mouseScrollDelta().y;
  if (wheel != 0.0f)
    if (GameObject* over = m.data.pointerCurrentRaycast.gameObject.get())
      ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(m.data, wheel); });
}

// Reuses a spare map node, rekeyed to the new id, so a new finger usually needs no node
// allocation. The lookup before it ensures the insert meets no duplicate key.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  if (const auto it = _pointers.find(id); it != _pointers.end()) return it->second;
  if (_spare.empty()) return _pointers[id];
  auto node = std::move(_spare.back());
  _spare.pop_back();
  node.key() = id;
  return _pointers.insert(std::move(node)).position->second;
}

EventSystem::PointerMap::iterator EventSystem::ErasePointer(PointerMap::iterator it) {
  // Taken before the extract, which invalidates the iterator to the removed entry.
  const auto next = std::next(it);
  auto node = _pointers.extract(it);
  node.mapped() = Pointer{};  // no handles kept alive
  if (_spare.size() < kSparePointers) _spare.push_back(std::move(node));
  return next;
}

void EventSystem::ProcessPointer(Pointer& p, bool pressed, bool released, Vector2 position) {
  PointerEventData& d = p.data;
  d.button = PointerEventData::InputButton::Left;
  // A fresh press starts with no movement; otherwise a finger landing at (300, 200) would report
  // the whole jump from the pointer's earlier or default position.
  d.delta = (p.down || !pressed) ? position - d.position : Vector2{};
  // A pointer that stays where it was over a UI that did not change is over what it was.
  const bool still =
      p.cast && !pressed && !released && position == d.position && p.castChanges == Canvas::changeCount();
  // Must follow the delta and the stillness test, which both compare with the old position.
  d.position = position;
  GameObject* over = still ? d.pointerCurrentRaycast.gameObject.get() : RaycastTop(position);
  if (!still) {
    p.cast = true;
    p.castChanges = Canvas::changeCount();
  }
  d.pointerCurrentRaycast = {over, position, 0};

  // The order matters: an object is entered before it is pressed, and movement in the frame of the
  // release still drags before the pointer is let go. Press zeroes the delta, so the press itself
  // does not count as a drag.
  EnterExit(d, over);
  if (pressed) Press(p);
  if (p.down && d.delta != Vector2{}) Drag(p);
  if (released && p.down) {
    Release(p);
    if (d.pointerId != kMouseId) EnterExit(d, nullptr);  // a lifted finger hovers nothing
  }
}

void EventSystem::Press(Pointer& p) {
  PointerEventData& d = p.data;
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.used = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();

  // Pressing anywhere but on the selected object clears the selection. Nothing here selects the
  // new object; that is left to the handlers.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != _selected.get()) SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // An object without a down handler can still be clicked: the nearest click handler stands in as
  // the pressed one, and Release compares it with the handler under the pointer.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  d.clickCount = 1;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  d.pointerDrag = drag;
  if (drag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  p.down = true;
}

void EventSystem::Drag(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    const float threshold = static_cast<float>(_pixelDragThreshold);
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100, which
    // is not below 100, so the drag begins.
    if (d.useDragThreshold && (d.pressPosition - d.position).sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  // The drag takes the pointer: whatever was pressed is let go without a click.
  if (GameObject* press = d.pointerPress.get(); press != drag) {
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Reached only when the drag target differs from the pressed object; if they are the same, the
    // press is kept and can still end in a click.
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  // Read again because a begin-drag or up handler may have disabled the system, which releases the
  // pointer and clears this handle.
  if (GameObject* still = d.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p) {
  PointerEventData& d = p.data;
  // The pointer is up before any handler runs: a handler that switches the event system off (an
  // ad covering the UI, a scene change) must not release it a second time and click again.
  const Weak<GameObject> press = d.pointerPress;
  // Stays empty unless a drag really began, so a press that never passed the threshold gets no
  // end-drag event.
  const Weak<GameObject> drag = d.dragging ? d.pointerDrag : Weak<GameObject>{};
  const bool eligible = d.eligibleForClick;
  p.down = false;
  d.eligibleForClick = false;
  d.dragging = false;
  if (GameObject* g = press.get()) ExecuteEvents::Execute<IPointerUpHandler>(g, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click needs the press and the release to resolve to the same handler, and the up handler
  // must have left the press in place. Pressing one button and lifting over its neighbour gives
  // the first an up event and neither a click.
  if (GameObject* g = press.get(); g && g == clickHandler && eligible && d.pointerPress.get() == g)
    ExecuteEvents::Execute<IPointerClickHandler>(g, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  if (GameObject* g = drag.get()) ExecuteEvents::Execute<IEndDragHandler>(g, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.pointerDrag.reset();
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* over) {
  GameObject* entered = d.pointerEnter.get();
  if (entered == over) return;
  // The deepest object both chains share stays entered.
  GameObject* common = nullptr;
  if (entered && over)
    for (GameObject* g = over; g; g = g->parent())
      if (IsAncestorOrSelf(g, entered)) { common = g; break; }
  // Exits run from the deepest object upward and stop at the shared ancestor, so moving between
  // two items of one list leaves the list itself entered.
  for (GameObject* g = entered; g && g != common; g = g->parent())
    ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  // Changed between the two loops, so exit handlers still read the old object and enter handlers
  // the new one.
  d.pointerEnter = over;
  for (GameObject* g = over; g && g != common; g = g->parent())
    ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

// Ends what each pointer was doing, with the release before the exits, and then drops the
// pointers.
void EventSystem::ReleaseAll() {
  for (auto& [id, p] : _pointers) {
    if (p.down) Release(p);
    EnterExit(p.data, nullptr);
  }
  // Inside Process the pointers are still in use: they go when it returns.
  if (_processing) _clearPending = true;
  else _pointers.clear();
}

}  // namespace ka
