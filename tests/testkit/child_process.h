// ChildProcess: a program started for a test or a benchmark (the game binary, the reference ad
// service), its standard output read through a pipe (standard error with it, thrown away, or left
// as the parent's), a pipe on its standard input if asked, and its end waited for with a deadline,
// so a hung child fails the run instead of stopping it. A child still running when its object goes
// is stopped: its input closed, SIGTERM, and SIGKILL after ten seconds.
// Header only, on POSIX and the standard library: the start-up benchmark includes it without
// linking the test kit (which brings GoogleTest and the engine).
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace ka::test {

struct ChildOptions {
  /// "NAME=value" entries added to the parent's environment, replacing a variable of that name.
  std::vector<std::string> env;
  /// The parent's variables whose names start with this are left out (empty: none).
  std::string dropPrefix;
  enum class Errors { WithOutput, Discarded, Inherited } errors = Errors::WithOutput;
  /// A pipe on the child's standard input, held by the parent until Stop (a service that ends at
  /// the end of its input then also goes when the test process dies).
  bool inputPipe = false;

  /// SDL's dummy drivers for video and audio, whatever the parent's SDL variables say.
  static ChildOptions HeadlessSdl(std::vector<std::string> more = {}) {
    ChildOptions options;
    options.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    options.env.insert(options.env.end(), more.begin(), more.end());
    options.dropPrefix = "SDL_";
    return options;
  }
};

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  /// How a child ended: its exit status (-1 when it did not exit by itself) and what it used.
  struct Exit {
    int status = -1;
    bool killed = false;  // still running at the deadline
    rusage usage{};
  };

  /// Starts `argv[0]` with `argv`; on failure pid is -1 and output says why.
  explicit ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options = {}) {
    int out[2] = {-1, -1}, in[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0 || (options.inputPipe && pipe2(in, O_CLOEXEC) != 0)) {
      output = "cannot make a pipe: " + std::string(std::strerror(errno));
      for (int fd : {out[0], out[1]})
        if (fd >= 0) close(fd);
      return;
    }
    std::vector<std::string> vars = options.env;
    for (char** e = environ; *e; ++e) {
      const std::string_view var(*e);
      const std::string_view name = var.substr(0, var.find('='));
      const bool dropped = !options.dropPrefix.empty() && var.starts_with(options.dropPrefix);
      const bool replaced = std::any_of(options.env.begin(), options.env.end(), [&](const std::string& v) {
        return std::string_view(v).substr(0, v.find('=')) == name;
      });
      if (!dropped && !replaced) vars.emplace_back(var);
    }
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> cargv;
    for (auto& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.inputPipe) posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (options.errors == ChildOptions::Errors::WithOutput) posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    if (options.errors == ChildOptions::Errors::Discarded)
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (options.inputPipe) close(in[0]);
    _out = out[0];
    _in = in[1];
    if (rc != 0) {
      pid = -1;
      output = "cannot start " + argv.front() + ": " + std::strerror(rc);
      CloseInput();
      close(_out);
      _out = -1;
    }
  }

  ~ChildProcess() {
    if (pid > 0) Stop();
    if (_out >= 0) close(_out);
  }
  ChildProcess(ChildProcess&& other) noexcept
      : pid(std::exchange(other.pid, -1)), output(std::move(other.output)), _out(std::exchange(other._out, -1)),
        _in(std::exchange(other._in, -1)) {}
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// No deadline.
  static Clock::time_point Forever() { return Clock::time_point::max(); }

  /// Reads until the output holds `text`; false at its end or at `until`.
  bool ReadUntil(const std::string& text, Clock::time_point until = Forever()) {
    while (output.find(text) == std::string::npos)
      if (!ReadSome(until)) return false;
    return true;
  }
  /// The first whole line of the output that holds `text` (read as far as needed), or nothing at
  /// the output's end or at `until`.
  std::optional<std::string> ReadLineWith(const std::string& text, Clock::time_point until = Forever()) {
    for (;;) {
      const auto at = output.find(text);
      const auto end = at == std::string::npos ? at : output.find('\n', at);
      if (end != std::string::npos) {
        const auto begin = at == 0 ? std::string::npos : output.rfind('\n', at - 1);
        const auto from = begin == std::string::npos ? 0 : begin + 1;
        return output.substr(from, end - from);
      }
      if (!ReadSome(until)) return std::nullopt;
    }
  }

  /// Reads the rest of the output and waits for the exit; a child still writing or running at
  /// `until` is killed.
  Exit Finish(Clock::time_point until = Forever()) {
    Exit exit;
    if (pid < 0) return exit;
    while (ReadSome(until)) {}
    if (Clock::now() >= until) {
      kill(pid, SIGKILL);
      exit.killed = true;
    }
    CloseInput();
    exit.status = Reap(&exit.usage);
    return exit;
  }

  /// Closes its input and asks it to end (SIGTERM); kills it if it has not after `grace`.
  void Stop(std::chrono::seconds grace = std::chrono::seconds(10)) {
    if (pid < 0) return;
    CloseInput();
    kill(pid, SIGTERM);
    int status = 0;
    const auto until = Clock::now() + grace;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > until) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      poll(nullptr, 0, 10);
    }
    pid = -1;
  }

  pid_t pid = -1;      // -1 once it has been waited for, or when it did not start
  std::string output;  // what it has written so far (and the reason it did not start)

 private:
  void CloseInput() {
    if (_in >= 0) close(_in);
    _in = -1;
  }

  /// Appends what the child writes next; false at the end of its output or at `until`.
  bool ReadSome(Clock::time_point until) {
    if (_out < 0) return false;
    char chunk[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return false;
      pollfd p{_out, POLLIN, 0};
      const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) continue;
      const ssize_t n = read(_out, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      output.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
  }

  int Reap(rusage* usage) {
    if (_out >= 0) close(_out);
    _out = -1;
    int status = 0;
    while (wait4(pid, &status, 0, usage) < 0) {
      if (errno != EINTR) {
        pid = -1;
        return -1;
      }
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int _out = -1;
  int _in = -1;
};

}  // namespace ka::test
