/*
 * Turns the text of an answer into a record of games, all or nothing. Parse checks the document
 * from the outside in, and a check that fails leaves through Refuse with nullopt and a reason, so
 * a half-filled record never reaches the caller.
 */
#include "services/cross_promotion_data.h"

#include "platform/io/json.h"

namespace ka {

namespace {

std::optional<CrossPromotionData> Refuse(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

/// A member that is absent keeps `out`; one of another type fails.
template <class T> bool ReadMember(const OrderedJson& object, std::string_view key, T& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  // `out` is written only after the conversion has succeeded, so a failed member leaves its
  // default untouched.
  const std::optional<T> value = Json::Get<T>(*it);
  if (!value) return false;
  out = *value;
  return true;
}

}  // namespace

std::optional<CrossPromotionData> CrossPromotionData::Parse(std::string_view text, std::string* error) {
  std::string reason;
  const std::optional<OrderedJson> json = Json::Parse(text, &reason);
  if (!json) return Refuse(error, "not JSON (" + reason + ")");
  if (!json->is_object()) return Refuse(error, "not a JSON object");

  CrossPromotionData data;
  const auto list = json->find("CrossPromotionGameDataList");
  // An object without the list counts as an empty answer, not as an error.
  if (list == json->end()) return data;
  if (!list->is_array()) return Refuse(error, "CrossPromotionGameDataList is not a list");
  // Checked before the reserve and the loop, so an oversized list is never copied: 256 games pass,
  // 257 are refused.
  if (list->size() > kMaxGames)
    return Refuse(error, "CrossPromotionGameDataList holds " + std::to_string(list->size()) + " games, more than " +
                             std::to_string(kMaxGames));

  data.CrossPromotionGameDataList.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const OrderedJson& entry = (*list)[i];
    const std::string where = "game " + std::to_string(i);
    if (!entry.is_object()) return Refuse(error, where + " is not an object");
    CrossPromotionGameData game;
    // A game without a Pid passes with 0, and repeated ids pass as well; sorting those out is left
    // to the user of the record.
    if (!ReadMember(entry, "Pid", game.Pid)) return Refuse(error, where + ": Pid is not a whole number within int");
    if (!ReadMember(entry, "ImageURL", game.ImageURL)) return Refuse(error, where + ": ImageURL is not text");
    if (!ReadMember(entry, "RedirectURL", game.RedirectURL)) return Refuse(error, where + ": RedirectURL is not text");
    data.CrossPromotionGameDataList.push_back(std::move(game));
  }
  return data;
}

}  // namespace ka
