/*
 * Runs HTTP requests side by side on one libcurl multi handle without blocking the caller. Start
 * checks the URL, sets up a Transfer and puts it in _active; Poll must then be called repeatedly
 * to move the data and collect finished transfers. Poll, Abort and the destructor all end a
 * transfer through Complete, which releases the handle and then calls Finish on the request. A
 * request that cannot be started is finished at once with code -1.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/device/application.h"
#include "platform/log/log.h"

namespace ka {

namespace {

HttpClient* g_current = nullptr;

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;

// The static initialiser runs once per process, however many clients are built. A failure is
// logged and not tried again.
void GlobalInit() {
  static const bool done = [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("HTTP: curl_global_init failed");
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info && !(info->features & CURL_VERSION_ASYNCHDNS)) {
      Log::Warning("HTTP: this libcurl resolves names synchronously; a slow DNS can stall a frame");
    }
    return true;
  }();
  (void)done;
}

// Accepts only absolute http and https URLs, as libcurl itself parses them.
bool AllowedUrl(const std::string& url, std::string& why) {
  // c_str() ends at the first NUL, so libcurl would otherwise parse only the front part of the
  // string.
  if (url.find('\0') != std::string::npos) {
    why = "URL contains a NUL byte";
    return false;
  }
  CURLU* parsed = curl_url();
  if (!parsed) {
    why = "out of memory";
    return false;
  }
  bool ok = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    why = "malformed URL";
  } else {
    char* scheme = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
      const std::string_view s{scheme};
      ok = s == "http" || s == "https";
      if (!ok) why = "scheme '" + std::string(s.substr(0, 16)) + "' not allowed";
      curl_free(scheme);
    } else {
      why = "URL has no scheme";
    }
  }
  curl_url_cleanup(parsed);
  return ok;
}

}  // namespace

// Ties a libcurl handle to its request and shares ownership of that request while the transfer
// lives. libcurl keeps raw pointers to this object and to errorBuffer, so it must stay at one
// address and outlive the easy handle.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    HttpRequest& r = *t->request;
    const std::size_t n = size * count;
    // The subtraction gives the room left and cannot wrap below zero. With a cap of 100 and 90
    // bytes held, 10 more fit and 20 stop the transfer. Counting received bytes also caps a body
    // whose length was not announced.
    if (n > r._maxBodyBytes - std::min(r._maxBodyBytes, r._download.size())) {
      r._bodyCapHit = true;
      return 0;  // anything but n makes libcurl stop with a write error
    }
    r._download.Append(std::string_view{data, n});
    return n;
  }
};

HttpClient::HttpClient(Engine* engine) : EngineSystem(engine) {
  GlobalInit();
  _multi = curl_multi_init();
  if (!_multi) Log::Error("HTTP: curl_multi_init failed; every request will fail");
  _previous = g_current;
  g_current = this;
}

HttpClient::~HttpClient() {
  // Each Abort takes one entry out of _active, so the loop ends, and every open request gets its
  // Finish. This has to happen before the multi handle is cleaned up.
  while (!_active.empty()) {
    HttpRequest& r = *_active.back()->request;
    Abort(r);
  }
  if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
  // Only the current client hands the place back to the one before it.
  if (g_current == this) g_current = _previous;
}

HttpClient* HttpClient::Current() { return g_current; }

std::string HttpClient::UserAgent() { return "KickArena/" + Application::version(); }

bool HttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
  std::string why;
  if (!AllowedUrl(request->_url, why)) {
    request->Finish(-1, why);
    return false;
  }
  if (!_multi) {
    request->Finish(-1, "HTTP client not available");
    return false;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->easy = curl_easy_init();
  if (!t->easy) {
    request->Finish(-1, "curl_easy_init failed");
    return false;
  }
  // At least 1, because libcurl reads a total timeout of 0 as no limit: 2.5 s gives 2500, and
  // 0.0004 s rounds to 0 and is raised to 1.
  const long timeoutMs = std::max(1L, static_cast<long>(std::lround(request->_timeout * 1000.0f)));
  CURL* e = t->easy;
  bool ok = true;
  // Remembers any failed option, so a single test after the list covers them all.
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl_easy_setopt(e, CURLOPT_URL, request->_url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols));
  set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols));
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs));
  set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs));
  set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->_maxBodyBytes)));
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_NOPROGRESS, 1L));
  set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
  set(curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent().c_str()));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()));
  set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer));
  set(curl_easy_setopt(e, CURLOPT_PRIVATE, t.get()));
  // On this path the handle is not in the multi handle, so cleaning it up is enough; t is freed on
  // return.
  if (!ok || curl_multi_add_handle(static_cast<CURLM*>(_multi), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    request->Finish(-1, "could not set up the transfer");
    return false;
  }
  request->_client = this;
  // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl stay
  // valid even when the vector grows.
  _active.push_back(std::move(t));
  ++_started;
  return true;
}

void HttpClient::Poll() {
  if (_active.empty() || !_multi) return;
  CURLM* multi = static_cast<CURLM*>(_multi);
  int running = 0;
  // Does the work that is ready now and returns without waiting for the network.
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Copy out of the message: removing the handle invalidates it.
    CURL* easy = msg->easy_handle;
    const CURLcode result = msg->data.result;
    const auto it = std::find_if(_active.begin(), _active.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == _active.end()) continue;
    Transfer& t = **it;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    std::string error;
    // Covers transport failures only: a 404 answer arrives as CURLE_OK, with an empty error and
    // code 404.
    if (result != CURLE_OK) {
      const HttpRequest& r = *t.request;
      // Tested first, because a stop by Transfer::Write shows up as a plain write error that hides
      // the cause.
      if (r._bodyCapHit || result == CURLE_FILESIZE_EXCEEDED) {
        error = "body larger than " + std::to_string(r._maxBodyBytes) + " bytes";
      } else if (result == CURLE_OPERATION_TIMEDOUT) {
        error = "timed out";
      } else if (t.errorBuffer[0] != '\0') {
        error = t.errorBuffer;
      } else {
        error = curl_easy_strerror(result);
      }
    }
    // Erases the entry, so neither it nor t may be used after this call.
    Complete(static_cast<std::size_t>(it - _active.begin()), code, std::move(error));
  }
}

void HttpClient::Abort(HttpRequest& request) {
  const auto it = std::find_if(_active.begin(), _active.end(),
                               [&request](const auto& t) { return t->request.get() == &request; });
  // A request that has already finished, or was not started here, is left alone.
  if (it == _active.end()) return;
  long code = 0;
  // Stays 0 when no response has arrived yet.
  curl_easy_getinfo((*it)->easy, CURLINFO_RESPONSE_CODE, &code);
  Complete(static_cast<std::size_t>(it - _active.begin()), code, "aborted");
}

void HttpClient::Complete(std::size_t index, long responseCode, std::string error) {
  // Taken out of _active before Finish runs, so a call back into the client from there cannot find
  // this transfer again. The local pointer keeps the request alive until the end.
  std::unique_ptr<Transfer> t = std::move(_active[index]);
  _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(index));
  // libcurl wants a handle removed from the multi handle before it is cleaned up.
  curl_multi_remove_handle(static_cast<CURLM*>(_multi), t->easy);
  curl_easy_cleanup(t->easy);
  t->request->Finish(responseCode, std::move(error));
}

}  // namespace ka
