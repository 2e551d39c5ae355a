// AdServiceProcess: the reference ad service (kickarena-adservice) started on a free port of
// 127.0.0.1 for the length of a test, and stopped with it. Its standard input is a pipe held
// here, so the service also goes away when the test process dies.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "testkit/child_process.h"

namespace ka::test {

class AdServiceProcess {
 public:
  static std::string ProgramPath() { return std::string(KA_BINARY_DIR) + "/tools/adservice/kickarena-adservice"; }

  /// Starts the service with `args` added (the test routes by default); url() is empty when it
  /// did not come up.
  explicit AdServiceProcess(std::vector<std::string> args = {"--test-routes"}) : _service(Argv(args), Options()) {
    // It prints where it listens once it does.
    const auto line = _service.ReadLineWith("http://", ChildProcess::Clock::now() + std::chrono::seconds(30));
    if (_service.pid > 0 && line && line->starts_with("http://")) _url = *line;
  }
  AdServiceProcess(const AdServiceProcess&) = delete;
  AdServiceProcess& operator=(const AdServiceProcess&) = delete;

  /// "http://127.0.0.1:PORT", or empty.
  const std::string& url() const { return _url; }
  /// Host and port, as the Host header and the links of the service carry them.
  std::string hostPort() const { return _url.empty() ? std::string() : _url.substr(7); }

 private:
  static std::vector<std::string> Argv(const std::vector<std::string>& args) {
    std::vector<std::string> argv{ProgramPath(), "--port", "0", "--exit-on-stdin-eof"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }
  static ChildOptions Options() {
    ChildOptions options;
    options.errors = ChildOptions::Errors::Inherited;
    options.inputPipe = true;
    return options;
  }

  ChildProcess _service;  // stopped (input closed, SIGTERM, SIGKILL after 10 s) when it goes
  std::string _url;
};

}  // namespace ka::test
