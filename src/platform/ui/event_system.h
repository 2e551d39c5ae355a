// EventSystem: routes the pointer to the UI. Each frame it reads the fingers (or, with no finger
// down, the mouse's left button) from Input, finds the top-most raycast target under each pointer
// in draw order (cast again only when the pointer moved, went down or up, or a canvas's tree
// changed since), and sends:
//
//   enter / exit       as the object under the pointer changes (up its parents to the shared one)
//   pointer-down       to the first object from the target up that handles it
//   initialize-drag    to the drag handler found the same way, when the pointer goes down
//   begin-drag / drag  to that drag handler once the pointer has moved `pixelDragThreshold`
//                      pixels (a drag takes the pointer from a pressed button: no click follows)
//   pointer-up         to the object that got the pointer-down
//   click              to it as well, when the pointer is released over it
//   end-drag           to the drag handler, when a drag ends
//   scroll             the mouse wheel, to the first scroll handler under the mouse
//
// The selection (for input fields) moves to the pressed object, or is cleared by a press that
// lands on nothing selectable. One EventSystem is current: the last one enabled.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/pointer_event_data.h"

namespace ka {

class EventSystem : public Component {
 public:
  ~EventSystem() override;

  /// The EventSystem in charge, or nullptr.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return _selected.get(); }
  /// Moves the selection, sending deselect to the old object and select to the new one.
  void SetSelectedGameObject(GameObject* selected);

  int pixelDragThreshold() const { return _pixelDragThreshold; }
  void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels < 0 ? 0 : pixels; }

  /// Whether a pointer is over a UI raycast target right now.
  bool IsPointerOverGameObject() const;
  /// The top-most raycast target under a screen point, or nullptr.
  static GameObject* RaycastTop(Vector2 screenPoint);

  /// Reads the pointers and sends the events (the frame's Update does this).
  void Process();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }
  const char* TypeName() const override { return "EventSystem"; }

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    bool cast = false;                // pointerCurrentRaycast holds a cast at data.position
    std::uint64_t castChanges = 0;    // Canvas::changeCount() at that cast
  };
  void ProcessPointers();
  void ProcessPointer(Pointer& p, bool pressed, bool released, Vector2 position);
  void Press(Pointer& p);
  void Release(Pointer& p);
  void Drag(Pointer& p);
  void EnterExit(PointerEventData& data, GameObject* over);
  void ReleaseAll();
  using PointerMap = std::map<int, Pointer>;
  /// The pointer of `id`, made on first use from a node a lifted finger left behind.
  Pointer& PointerFor(int id);
  PointerMap::iterator ErasePointer(PointerMap::iterator it);

  PointerMap _pointers;  // by pointer id (finger id; -1 the mouse)
  // Nodes of lifted fingers, reused for the next ones: a tap allocates nothing.
  static constexpr std::size_t kSparePointers = 4;
  std::vector<PointerMap::node_type> _spare;
  Weak<GameObject> _selected;
  int _pixelDragThreshold = 10;
  Weak<EventSystem> _previous;
  bool _processing = false;    // inside Process: handlers may run
  bool _clearPending = false;  // switched off meanwhile: the pointers go when Process returns
};

}  // namespace ka
