#include "platform/net/http_request.h"

#include <algorithm>
#include <utility>

#include "platform/device/application.h"
#include "platform/net/http_client.h"

namespace ka {

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
  return std::make_shared<HttpRequest>(std::move(url), Kind::Page);
}

std::shared_ptr<HttpRequest> HttpRequest::GetTexture(std::string url) {
  return std::make_shared<HttpRequest>(std::move(url), Kind::Picture);
}

HttpRequest::HttpRequest(std::string url, Kind kind)
    : _url(std::move(url)), _kind(kind), _maxBodyBytes(kind == Kind::Picture ? kMaxPictureBytes : kMaxPageBytes) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::SetTimeout(float seconds) {
  // A NaN or a negative timeout would mean "never"; keep a sane floor instead.
  _timeout = seconds > 0.001f ? std::min(seconds, 600.0f) : 0.001f;
}

WaitUntil HttpRequest::SendWebRequest() {
  std::shared_ptr<HttpRequest> self = weak_from_this().lock();
  if (!self) {
    // Made without Get/GetTexture: nothing can keep it alive while it is in flight.
    Finish(-1, "request not made by HttpRequest::Get");
    return WaitUntil{[] { return true; }};
  }
  if (_state == State::Created) {
    _state = State::Sending;
    if (Application::offline()) {
      Finish(-1, "offline");  // as with no network at all: nothing leaves the machine
    } else if (HttpClient* client = HttpClient::Current()) {
      client->Start(self);
    } else {
      Finish(-1, "no HTTP client");
    }
  }
  return WaitUntil{[self] { return self->isDone(); }};
}

void HttpRequest::Abort() {
  if (_client) {
    _client->Abort(*this);
  } else if (_state != State::Done) {
    Finish(-1, "aborted");
  }
}

void HttpRequest::Finish(long responseCode, std::string error) {
  _state = State::Done;
  _client = nullptr;
  _responseCode = responseCode > 0 ? responseCode : -1;
  _networkError = !error.empty();
  _error = std::move(error);
}

std::string HttpRequest::LogName(const std::string& url) {
  std::string name = url.substr(0, url.find_first_of("?#"));
  // Keep log lines one short line whatever the URL holds.
  if (name.size() > 200) name = name.substr(0, 200) + "...";
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return name;
}

}  // namespace ka
