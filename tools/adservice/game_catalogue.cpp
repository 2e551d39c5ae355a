/*
 * Reads the list of games from JSON and answers which platform an id belongs to and which game to
 * advertise to it. Parse checks each game before adding it and gives up at the first mistake, so a
 * caller gets a complete list or none. Other code leans on these checks: ids above 0 leave -1 free
 * to stand for an unknown game, and art names can go straight into file paths and picture links.
 */
#include "game_catalogue.h"

#include "platform/io/json.h"
#include "platform/math/color.h"

namespace ka::adservice {

namespace {

bool ValidArtName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s) {
    // Dots and slashes are excluded, so the name stays a single path component.
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

bool ValidColor(std::string_view s) {
  // The size test comes first because it makes s[0] and substr(1) valid.
  return s.size() == 7 && s[0] == '#' && Color::FromHex(s.substr(1)).has_value();
}

bool ReadEntry(const OrderedJson& game, const char* key, StoreEntry& out, std::string& error) {
  const auto it = game.find(key);
  if (it == game.end() || !it->is_object()) {
    error = std::string("'") + key + "' must be an object";
    return false;
  }
  const auto pid = Json::Get<int>(*it, "pid");
  const auto url = Json::Get<std::string>(*it, "url");
  if (!pid || *pid <= 0) {
    error = std::string("'") + key + ".pid' must be a whole number above 0";
    return false;
  }
  if (!url || !(url->starts_with("https://") || url->starts_with("http://"))) {
    error = std::string("'") + key + ".url' must be an http or https link";
    return false;
  }
  // Written only once both values have passed, so a failure leaves the caller's entry as it was.
  out = StoreEntry{*pid, *url};
  return true;
}

}  // namespace

std::optional<GameCatalogue> GameCatalogue::Parse(std::string_view json, std::string& error) {
  const auto root = Json::Parse(json, &error);
  if (!root) return std::nullopt;
  const auto games = root->find("games");
  if (!root->is_object() || games == root->end() || !games->is_array() || games->empty()) {
    error = "'games' must be a list of games";
    return std::nullopt;
  }
  GameCatalogue catalogue;
  for (std::size_t i = 0; i < games->size(); ++i) {
    const OrderedJson& g = (*games)[i];
    // The index counts from 0: a mistake in the second game is reported under games[1].
    const std::string where = "games[" + std::to_string(i) + "]: ";
    CatalogueGame game;
    const auto name = Json::Get<std::string>(g, "name");
    const auto art = Json::Get<std::string>(g, "art");
    const auto color = Json::Get<std::string>(g, "color");
    if (!name || name->empty()) { error = where + "'name' must be text"; return std::nullopt; }
    if (!art || !ValidArtName(*art)) { error = where + "'art' must be a lower-case file name"; return std::nullopt; }
    if (!color || !ValidColor(*color)) { error = where + "'color' must be #RRGGBB"; return std::nullopt; }
    game.name = *name;
    game.art = *art;
    game.color = *color;
    std::string why;
    // The || stops at the first failure, so the reason kept is Android's if both entries are
    // wrong.
    if (!ReadEntry(g, "android", game.android, why) || !ReadEntry(g, "ios", game.ios, why)) {
      error = where + why;
      return std::nullopt;
    }
    catalogue._games.push_back(std::move(game));
  }
  return catalogue;
}

GameCatalogue::Platform GameCatalogue::PlatformOf(int pid) const {
  for (const CatalogueGame& g : _games) {
    // Only iOS ids need searching, since everything else, unknown ids included, counts as Android.
    // An id present on both platforms is therefore iOS.
    if (g.ios.pid == pid) return Platform::IOS;
  }
  return Platform::Android;
}

const CatalogueGame* GameCatalogue::BannerGameFor(int pid) const {
  const Platform platform = PlatformOf(pid);
  for (const CatalogueGame& g : _games) {
    // With iOS ids 11 and 12, pid 11 gives the second game and pid 12 the first. The pointer
    // refers into the catalogue's own list and is valid only as long as that list.
    if (Entry(g, platform).pid != pid) return &g;
  }
  return nullptr;
}

}  // namespace ka::adservice
