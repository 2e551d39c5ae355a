/*
 * Turns a parsed request into a complete response: Handle picks a handler by path, and the handler
 * checks its input, consults the catalogue or the baked pictures and fills in status, type and
 * body. The banner page takes the asking game's id from the first field of the encrypted data
 * object, the cross-promotion list from a plain parameter. Picture links come from the same path
 * functions that key the picture map, so a link given out in one answer resolves in a later
 * request.
 */
#include "ad_service.h"

#include <charconv>

#include "platform/io/base64.h"
#include "platform/io/json.h"
#include "platform/io/rijndael256.h"

namespace ka::adservice {

namespace {

Response Status(int status, std::string body) {
  Response r;
  r.status = status;
  r.body = std::move(body);
  r.body += '\n';
  return r;
}

// The single value of a parameter, or nullptr when it is missing or given more than once.
const std::string* Single(const Request& request, const std::string& key) {
  // A repeated key is refused instead of resolved to its first value. The returned pointer refers
  // into the request, so it must not outlive it.
  if (request.params.count(key) != 1) return nullptr;
  return &request.params.find(key)->second;
}

std::optional<int> ParsePid(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no leading space and reports overflow through ec. It stops quietly at the
  // first non-digit, so "12a" yields 12 and only the check of ptr against the end refuses it. A
  // minus sign does parse, hence the separate test for negatives.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end || value < 0) return std::nullopt;
  return value;
}

bool ValidHost(const std::string& host) {
  if (host.empty() || host.size() > 255) return false;
  for (char c : host) {
    // The host is text from the client that ends up in links, so only the characters of names,
    // IPv4 addresses, bracketed IPv6 addresses and a port are let through.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

Response AdService::Handle(const Request& request) const {
  if (request.path == "/ad") return HandleAd(request);
  if (request.path == "/crosspromotion") return HandleCrossPromotion(request);
  if (request.path.starts_with("/icons/") || request.path.starts_with("/banners/")) return HandlePicture(request);
  if (request.path == "/") return Status(200, "kickarena-adservice");
  return Status(404, "not found");
}

std::vector<std::string> AdService::DecryptDataObject(const std::string& d) const {
  // The length limit comes before any decoding, so an overlong parameter costs no decryption.
  if (d.empty() || d.size() > kMaxDataObject) return {};
  // A '+' that arrived unescaped reads as a space once the query is decoded.
  std::string base64 = d;
  for (char& c : base64) {
    if (c == ' ') c = '+';
  }
  const auto cipher = Base64::Decode(base64);
  // CBC cipher text is a whole number of blocks; with 32-byte blocks, 64 bytes pass and 48 do not.
  if (!cipher || cipher->empty() || cipher->size() % Rijndael256::kBlockSize != 0) return {};
  const auto plain = Rijndael256::DecryptCbc(_config.key, _config.iv, *cipher);
  if (!plain) return {};
  // Starting with one empty field makes n separators give n + 1 fields, and empty fields count:
  // "7||x|y|z" is five.
  std::vector<std::string> fields(1);
  for (std::uint8_t b : *plain) {
    if (b == '|') {
      fields.emplace_back();
    } else {
      fields.back() += static_cast<char>(b);
    }
    // Stops at the sixth field, so plain text full of separators cannot grow the list any further.
    if (fields.size() > 5) return {};
  }
  if (fields.size() != 5) return {};
  return fields;
}

Response AdService::HandleAd(const Request& request) const {
  const std::string* d = Single(request, "d");
  if (!d) return Status(400, "bad request: one 'd' expected");
  const std::vector<std::string> fields = DecryptDataObject(*d);
  if (fields.empty()) return Status(400, "bad request: the data object is not five fields");

  Response r;
  r.contentType = "text/html; charset=utf-8";
  const std::optional<int> pid = ParsePid(fields[0]);
  // An id that does not parse becomes -1, which no parsed catalogue entry has. The platform then
  // falls back to Android and the first game is shown.
  const CatalogueGame* game = _config.catalogue.BannerGameFor(pid.value_or(-1));
  // Nothing is left to advertise when, for example, the catalogue holds only the asking game; the
  // answer is still a 200 page.
  if (!game) {
    r.body = "<!DOCTYPE html><html><body><p>More games from Velmora soon.</p></body></html>\n";
    return r;
  }
  const auto platform = _config.catalogue.PlatformOf(pid.value_or(-1));
  const std::string link = HtmlEscape(GameCatalogue::Entry(*game, platform).url);
  const std::string picture = HtmlEscape(BaseUrl(request) + BannerPath(*game));
  const std::string name = HtmlEscape(game->name);
  r.body =
      "<!DOCTYPE html>\n"
      "<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=320,initial-scale=1\">\n"
      "<title>" + name + "</title>\n"
      "<style>html,body{margin:0;padding:0;overflow:hidden}img{display:block;width:100%;height:100%}</style>\n"
      "</head><body>\n"
      "<a href=\"" + link + "\" target=\"_blank\"><img src=\"" + picture +
      "\" width=\"320\" height=\"50\" alt=\"" + name + " - play it free\"></a>\n"
      "</body></html>\n";
  return r;
}

Response AdService::HandleCrossPromotion(const Request& request) const {
  const std::string* text = Single(request, "pid");
  const std::optional<int> pid = text ? ParsePid(*text) : std::nullopt;
  if (!pid) return Status(400, "bad request: 'pid' must be a whole number");

  const auto platform = _config.catalogue.PlatformOf(*pid);
  const std::string base = BaseUrl(request);
  OrderedJson list = OrderedJson::array();
  // The game to list a second time is the first one that is not the asking game: ids 1, 2, 3 with
  // pid 1 give 1, 2, 3, 2. If there is no other game, nothing is repeated.
  const CatalogueGame* twice = nullptr;
  for (const CatalogueGame& g : _config.catalogue.games()) {
    const StoreEntry& e = GameCatalogue::Entry(g, platform);
    list.push_back({{"Pid", e.pid}, {"ImageURL", base + IconPath(g)}, {"RedirectURL", e.url}});
    if (!twice && e.pid != *pid) twice = &g;
  }
  if (twice) {
    const StoreEntry& e = GameCatalogue::Entry(*twice, platform);
    list.push_back({{"Pid", e.pid}, {"ImageURL", base + IconPath(*twice)}, {"RedirectURL", e.url}});
  }
  Response r;
  r.contentType = "application/json";
  r.body = Json::Dump(OrderedJson{{"CrossPromotionGameDataList", std::move(list)}}, 2) + "\n";
  return r;
}

Response AdService::HandlePicture(const Request& request) const {
  // The request path serves only as a map key and is not turned into a file name, so just the
  // paths stored at start-up can match.
  const auto it = _config.pictures.find(request.path);
  if (it == _config.pictures.end()) return Status(404, "not found");
  Response r;
  r.contentType = "image/png";
  r.body = it->second;
  return r;
}

std::string AdService::BaseUrl(const Request& request) const {
  return "http://" + (ValidHost(request.host) ? request.host : _config.host);
}

std::string AdService::HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // The input is walked once and the output is not scanned again, so the ampersand that begins
      // an entity is not itself escaped.
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace ka::adservice
