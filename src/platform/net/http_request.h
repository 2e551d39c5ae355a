// HttpRequest: one GET whose answer is kept in memory, sent through the HttpClient and polled by it
// once a frame. A routine waits for it like this:
//
//   auto request = HttpRequest::Get(url);
//   co_await request->SendWebRequest();
//   if (request->isNetworkError() || request->isHttpError()) ...;
//   Use(request->downloadHandler().text());
//
// Every request has a total timeout (10 s) and a body cap (1 MiB for pages and JSON, 4 MiB for
// pictures); only http and https URLs are fetched, and nothing at all while the application is
// forced offline. A failure of any kind ends the request with isNetworkError() and a reason in
// error(); an answer of 400 or above sets isHttpError(). Saying so is the caller's: it knows
// what the request was for.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/download_handler.h"
#include "platform/time/routine.h"

namespace ka {

class HttpClient;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  /// What the body is for; it sets the body cap.
  enum class Kind { Page, Picture };
  enum class State { Created, Sending, Done };

  static constexpr float kTimeoutSeconds = 10.0f;
  static constexpr std::size_t kMaxPageBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxPictureBytes = std::size_t{4} << 20;

  /// A GET of a page or JSON body.
  static std::shared_ptr<HttpRequest> Get(std::string url);
  /// A GET of a picture (PNG), decoded later by the renderer.
  static std::shared_ptr<HttpRequest> GetTexture(std::string url);

  HttpRequest(std::string url, Kind kind);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return _url; }
  Kind kind() const { return _kind; }

  /// Limits (before sending; tests shorten them).
  float timeout() const { return _timeout; }
  void SetTimeout(float seconds);
  std::size_t maxBodyBytes() const { return _maxBodyBytes; }
  void SetMaxBodyBytes(std::size_t bytes) { _maxBodyBytes = bytes; }

  /// Hands the request to HttpClient::Current() and returns a wait that ends with the request.
  /// A second call only returns the wait. Offline, without a client, or for a URL that is not
  /// http or https, the request is done at once with a network error.
  WaitUntil SendWebRequest();
  /// Stops a request in flight; it ends as a network error "aborted".
  void Abort();

  State state() const { return _state; }
  bool isDone() const { return _state == State::Done; }
  /// No usable answer: refused URL, no client, DNS, connection, timeout, body cap, aborted.
  bool isNetworkError() const { return _networkError; }
  /// The server answered 400 or above.
  bool isHttpError() const { return _responseCode >= 400; }
  /// The HTTP status of the answer; -1 while none was received.
  long responseCode() const { return _responseCode; }
  /// Why a network error happened ("" otherwise).
  const std::string& error() const { return _error; }
  const DownloadHandler& downloadHandler() const { return _download; }

  /// The URL without its query, for log lines (the query may carry device data).
  static std::string LogName(const std::string& url);

 private:
  friend class HttpClient;
  void Finish(long responseCode, std::string error);

  std::string _url;
  Kind _kind;
  float _timeout = kTimeoutSeconds;
  std::size_t _maxBodyBytes;
  State _state = State::Created;
  bool _networkError = false;
  long _responseCode = -1;
  bool _bodyCapHit = false;
  std::string _error;
  DownloadHandler _download;
  HttpClient* _client = nullptr;  // while in flight
};

}  // namespace ka
