// AdServiceProcess: the reference ad service (kickarena-adservice) started on a free port of
// 127.0.0.1 for the length of a test, and stopped with it. Its standard input is a pipe held
// here, so the service also goes away when the test process dies.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace ka::test {

class AdServiceProcess {
 public:
  static std::string ProgramPath() { return std::string(KA_BINARY_DIR) + "/tools/adservice/kickarena-adservice"; }

  /// Starts the service with `args` added (the test routes by default); url() is empty when it
  /// did not come up.
  explicit AdServiceProcess(std::vector<std::string> args = {"--test-routes"}) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) { close(in[0]); close(in[1]); return; }
    std::vector<std::string> argv{ProgramPath(), "--port", "0", "--exit-on-stdin-eof"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&_pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    _stdin = in[1];
    _stdout = out[0];
    if (rc != 0) { _pid = -1; return; }
    _url = ReadLine(std::chrono::seconds(30));
  }

  ~AdServiceProcess() {
    if (_stdin >= 0) close(_stdin);
    if (_pid > 0) {
      // Closing its input stops it; SIGTERM too; a service that hangs anyway is killed.
      kill(_pid, SIGTERM);
      int status = 0;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
          kill(_pid, SIGKILL);
          waitpid(_pid, &status, 0);
          break;
        }
        poll(nullptr, 0, 10);
      }
    }
    if (_stdout >= 0) close(_stdout);
  }

  AdServiceProcess(const AdServiceProcess&) = delete;
  AdServiceProcess& operator=(const AdServiceProcess&) = delete;

  /// "http://127.0.0.1:PORT", or empty.
  const std::string& url() const { return _url; }
  /// Host and port, as the Host header and the links of the service carry them.
  std::string hostPort() const { return _url.empty() ? std::string() : _url.substr(7); }

 private:
  std::string ReadLine(std::chrono::seconds limit) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{_stdout, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c = 0;
      if (read(_stdout, &c, 1) != 1) return {};
      if (c == '\n') return line.starts_with("http://") ? line : std::string();
      line += c;
    }
    return {};
  }

  pid_t _pid = -1;
  int _stdin = -1;
  int _stdout = -1;
  std::string _url;
};

}  // namespace ka::test
