// HttpClient: the frame's HTTP, on libcurl's multi interface. Requests in flight advance once a
// frame (PollInput) without blocking: no worker threads, no waiting on sockets, so a slow or
// hostile server costs a frame nothing. Finished requests are complete before the frame's
// routines resume.
//
// Make one per game with its engine (or none, and Poll by hand). The last one made and not yet
// destroyed is Current(); destroying it ends its requests in flight as network errors.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_request.h"
#include "platform/time/engine.h"

namespace ka {

class HttpClient final : public EngineSystem {
 public:
  /// Polled in `engine`'s frame when one is given.
  explicit HttpClient(Engine* engine = nullptr);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static HttpClient* Current();

  /// Advances every request in flight and finishes those that ended. Never blocks.
  void Poll();
  void PollInput() override { Poll(); }

  /// Requests in flight.
  std::size_t activeRequests() const { return _active.size(); }
  /// Requests handed to libcurl since the client was made.
  std::size_t startedRequests() const { return _started; }

  /// The client's User-Agent.
  static std::string UserAgent();

 private:
  friend class HttpRequest;
  struct Transfer;

  /// Starts a request; false (and the request finished with the reason) when it cannot start.
  bool Start(const std::shared_ptr<HttpRequest>& request);
  void Abort(HttpRequest& request);
  void Complete(std::size_t index, long responseCode, std::string error);

  void* _multi = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> _active;
  std::size_t _started = 0;
  HttpClient* _previous = nullptr;
};

}  // namespace ka
