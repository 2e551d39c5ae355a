/*
 * Keeps the chosen index within the options, mirrors it in the caption and builds the open list on
 * demand. Show adds two children to the root canvas, first a full-size blocker and then the list
 * with one button per option. Hide destroys both, and the weak handle to the list doubles as the
 * open state. The button callbacks hold the dropdown weakly, since they hang under the canvas and
 * a handler they raise may destroy it.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ka {

void Dropdown::SetOptions(std::vector<OptionData> options) {
  _options = std::move(options);
  // Fits the old index to the new options without raising the event: a value of 4 with three
  // options becomes 2.
  Set(_value, false);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) _options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // With no options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  const int clamped = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
  if (clamped == _value) {
    RefreshShownValue();
    return;
  }
  _value = clamped;
  RefreshShownValue();
  if (notify) _onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
  if (!_captionText) return;
  const bool has = _value >= 0 && _value < static_cast<int>(_options.size());
  _captionText->SetText(has ? _options[static_cast<std::size_t>(_value)].text : std::string());
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list is a child of the canvas, not of the dropdown, so it would stay open unless closed
  // here.
  Hide();
}

void Dropdown::Show() {
  if (isExpanded() || !IsInteractable() || _options.empty()) return;
  Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  auto* self = dynamic_cast<RectTransform*>(&transform());
  RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
  if (!canvasRect || !self) return;
  GameObject& root = canvas->gameObject();
  Weak<Dropdown> me(this);

  // The blocker covers the canvas behind the list and closes it.
  GameObject& blocker = root.CreateChildAs<RectTransform>("Blocker");
  auto& blockerRect = static_cast<RectTransform&>(blocker.transform());
  blockerRect.SetAnchors({0, 0}, {1, 1});
  blockerRect.SetSizeDelta({0, 0});
  blocker.AddComponent<Image>().SetColor(Color::clear());
  blocker.AddComponent<Button>().onClick().AddListener([me] {
    if (Dropdown* d = me.get()) d->Hide();
  });
  _blocker = &blocker;

  // The dropdown's corners in the canvas's own units.
  const auto corners = self->GetWorldCorners();
  const Vector3 bottomLeft = canvasRect->InverseTransformPoint(corners[0]);
  const Vector3 topLeft = canvasRect->InverseTransformPoint(corners[1]);
  const Vector3 bottomRight = canvasRect->InverseTransformPoint(corners[3]);
  const float width = Vector2::Distance(bottomLeft, bottomRight);
  const float itemH = _itemHeight > 0.0f ? _itemHeight : Vector2::Distance(bottomLeft, topLeft);
  const float listH = itemH * static_cast<float>(_options.size());
  // With the bottom edge at -200 and five options 30 high, the list would reach -350, so it opens
  // downward only when the canvas's yMin is -350 or lower.
  const bool below = bottomLeft.y - listH >= canvasRect->rect().yMin();

  GameObject& list = root.CreateChildAs<RectTransform>("Dropdown List");
  auto& listRect = static_cast<RectTransform&>(list.transform());
  listRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The pivot is the corner that touches the dropdown, so the list extends away from it in either
  // direction.
  listRect.SetPivot(below ? Vector2{0.0f, 1.0f} : Vector2{0.0f, 0.0f});
  listRect.SetSizeDelta({width, listH});
  listRect.SetAnchoredPosition(below ? Vector2{bottomLeft.x, bottomLeft.y} : Vector2{topLeft.x, topLeft.y});
  list.AddComponent<Image>().SetColor(_listColor);
  _list = &list;

  const float fontSize = _captionText ? _captionText->fontSize() : itemH * 0.5f;
  for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
    const std::string& label = _options[static_cast<std::size_t>(i)].text;
    GameObject& item = list.CreateChildAs<RectTransform>("Item " + std::to_string(i) + ": " + label);
    auto& itemRect = static_cast<RectTransform&>(item.transform());
    itemRect.SetAnchors({0, 1}, {1, 1});
    itemRect.SetPivot({0.5f, 1.0f});
    itemRect.SetSizeDelta({0, itemH});
    // Items are placed down from the list's top edge: item 2 at height 30 sits at -60.
    itemRect.SetAnchoredPosition({0, -itemH * static_cast<float>(i)});
    item.AddComponent<Image>().SetColor(i == _value ? _selectedItemColor : Color::clear());
    item.AddComponent<Button>().onClick().AddListener([me, i] {
      if (Dropdown* d = me.get()) {
        // Closing first lets the listeners see a collapsed dropdown. SetValue may run a handler
        // that destroys it, so the weak handle is read again before the second event.
        d->Hide();
        d->SetValue(i);
        if (Dropdown* still = me.get()) still->_onItemChosen.Invoke(i);
      }
    });
    GameObject& labelObject = item.CreateChildAs<RectTransform>("Item Label");
    auto& labelRect = static_cast<RectTransform&>(labelObject.transform());
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({itemH * 0.3f, 0});
    labelRect.SetOffsetMax({-itemH * 0.3f, 0});
    Text& text = labelObject.AddComponent<Text>();
    text.SetText(label);
    text.SetFontSize(fontSize);
    text.SetColor(_itemTextColor);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);
  }
}

void Dropdown::Hide() {
  for (Weak<GameObject>* w : {&_list, &_blocker})
    if (GameObject* go = w->get()) {
      // Deactivating hides the object without relying on when Destroy takes effect, and resetting
      // the handle makes a repeated Hide do nothing.
      go->SetActive(false);
      Destroy(go);
      w->reset();
    }
}

}  // namespace ka
