// kickarena-adservice: the reference ad service on 127.0.0.1, for tests and local runs.
//
//   kickarena-adservice [--port N] [--settings FILE] [--catalogue FILE] [--art DIR] [--font FILE]
//                       [--icon-picture FILE] [--banner-picture FILE] [--test-routes] [--exit-on-stdin-eof]
//
// It prints its base URL ("http://127.0.0.1:PORT") as the first line on stdout once it listens;
// `--port 0` picks a free port. It stops on SIGINT/SIGTERM, and with --exit-on-stdin-eof when its
// standard input closes (so it goes away with the test or script that started it, even one that
// crashed). The key and initialisation vector come from the game's settings file and are never
// printed. --test-routes adds /test/status, /test/slow, /test/bytes and /test/redirect, which
// tests use to play a failing, slow or oversized server. --icon-picture and --banner-picture serve
// the file's bytes, whatever they are and as they are at each request, in place of every baked
// icon or banner: a hostile server's pictures.
#include <httplib.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ad_service.h"
#include "art_baker.h"
#include "platform/io/base64.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

#ifndef KA_ASSETS_DIR
#define KA_ASSETS_DIR "assets"
#endif
#ifndef KA_FONT_DIR
#define KA_FONT_DIR "assets/fonts"
#endif
#ifndef KA_ADSERVICE_DIR
#define KA_ADSERVICE_DIR "tools/adservice"
#endif

namespace {

using ka::adservice::AdService;

struct Options {
  int port = 8787;
  std::string settings = KA_ASSETS_DIR "/data/services.json";
  std::string catalogue = KA_ADSERVICE_DIR "/games.json";
  std::string art = KA_ADSERVICE_DIR "/art";
  std::string font = KA_FONT_DIR "/Quicksand-Bold.ttf";  // the game's own font
  std::string iconPicture;    // empty: the baked icons
  std::string bannerPicture;  // empty: the baked banners
  bool testRoutes = false;
  bool exitOnStdinEof = false;
};

constexpr const char* kUsage =
    "usage: kickarena-adservice [--port N] [--settings FILE] [--catalogue FILE] [--art DIR]\n"
    "                           [--font FILE] [--icon-picture FILE] [--banner-picture FILE]\n"
    "                           [--test-routes] [--exit-on-stdin-eof]\n";

std::optional<long> ParseNumber(std::string_view text, long lo, long hi) {
  long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc{} || ptr != end || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<Options> ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--port") {
      const auto v = value();
      const auto n = v ? ParseNumber(*v, 0, 65535) : std::nullopt;
      if (!n) { std::cerr << "kickarena-adservice: --port takes 0..65535\n"; return std::nullopt; }
      o.port = static_cast<int>(*n);
    } else if (a == "--settings" || a == "--catalogue" || a == "--art" || a == "--font" || a == "--icon-picture" ||
               a == "--banner-picture") {
      const auto v = value();
      if (!v) { std::cerr << "kickarena-adservice: " << a << " takes a path\n"; return std::nullopt; }
      (a == "--settings" ? o.settings : a == "--catalogue" ? o.catalogue : a == "--art" ? o.art
       : a == "--font" ? o.font : a == "--icon-picture" ? o.iconPicture : o.bannerPicture) = *v;
    } else if (a == "--test-routes") {
      o.testRoutes = true;
    } else if (a == "--exit-on-stdin-eof") {
      o.exitOnStdinEof = true;
    } else {
      std::cerr << (a == "--help" ? "" : "kickarena-adservice: unknown argument " + a + "\n") << kUsage;
      return std::nullopt;
    }
  }
  return o;
}

// Reads the shared key and initialisation vector; says what is wrong without showing them.
bool ReadSecrets(const std::string& path, AdService::Config& config, std::string& error) {
  const auto text = ka::Files::ReadAllText(path);
  if (!text) { error = "cannot read " + path; return false; }
  const auto root = ka::Json::Parse(*text, &error);
  if (!root) { error = path + ": " + error; return false; }
  const auto section = root->find("adController");
  if (!root->is_object() || section == root->end()) { error = path + ": no 'adController' section"; return false; }
  const auto key = ka::Json::Get<std::string>(*section, "aesKey");
  const auto iv = ka::Json::Get<std::string>(*section, "aesIvBase64");
  if (!key || key->size() != 32) { error = path + ": 'adController.aesKey' must be 32 characters"; return false; }
  const auto ivBytes = iv ? ka::Base64::Decode(*iv) : std::nullopt;
  if (!ivBytes || ivBytes->size() != 32) {
    error = path + ": 'adController.aesIvBase64' must be Base64 of 32 bytes";
    return false;
  }
  config.key.assign(key->begin(), key->end());
  config.iv = *ivBytes;
  return true;
}

ka::adservice::Request ToRequest(const httplib::Request& req) {
  ka::adservice::Request r;
  r.path = req.path;
  r.params.insert(req.params.begin(), req.params.end());
  r.host = req.get_header_value("Host");
  return r;
}

void Send(httplib::Response& res, const ka::adservice::Response& answer) {
  res.status = answer.status;
  res.set_content(answer.body, answer.contentType.c_str());
}

void AddTestRoutes(httplib::Server& server, const std::atomic<bool>& stopping) {
  server.Get("/test/status", [](const httplib::Request& req, httplib::Response& res) {
    const auto code = ParseNumber(req.get_param_value("code"), 200, 599);
    res.status = code ? static_cast<int>(*code) : 400;
    // 204 and 304 answers carry no body, or the connection's next answer would start with it.
    if (res.status != 204 && res.status != 304) res.set_content("status " + std::to_string(res.status) + "\n", "text/plain");
  });
  server.Get("/test/bytes", [](const httplib::Request& req, httplib::Response& res) {
    const auto n = ParseNumber(req.get_param_value("n"), 0, 64L << 20);
    if (!n) { res.status = 400; return; }
    const std::size_t size = static_cast<std::size_t>(*n);
    if (req.get_param_value("chunked") == "1") {
      // No Content-Length: the client only learns the size while reading.
      res.set_chunked_content_provider("application/octet-stream",
          [size, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
            const std::string block(std::min<std::size_t>(64 * 1024, size - sent), 'x');
            if (!block.empty() && !sink.write(block.data(), block.size())) return false;
            sent += block.size();
            if (sent >= size) sink.done();
            return true;
          });
    } else {
      res.set_content(std::string(size, 'x'), "application/octet-stream");
    }
  });
  server.Get("/test/slow", [&stopping](const httplib::Request& req, httplib::Response& res) {
    const long ms = ParseNumber(req.get_param_value("ms"), 0, 60000).value_or(5000);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Headers at once, then a byte now and then: the trickle of a server that never quite answers.
    res.set_chunked_content_provider("text/plain", [until, &stopping](std::size_t, httplib::DataSink& sink) {
      if (stopping || std::chrono::steady_clock::now() >= until) {
        sink.done();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return sink.write(".", 1);
    });
  });
  server.Get("/test/redirect", [](const httplib::Request& req, httplib::Response& res) {
    res.set_redirect(req.get_param_value("to"));
  });
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseArgs(argc, argv);
  if (!options) return 2;

  AdService::Config config;
  std::string error;
  if (!ReadSecrets(options->settings, config, error)) {
    std::cerr << "kickarena-adservice: " << error << "\n";
    return 1;
  }
  const auto catalogueText = ka::Files::ReadAllText(options->catalogue);
  auto catalogue = catalogueText ? ka::adservice::GameCatalogue::Parse(*catalogueText, error) : std::nullopt;
  if (!catalogue) {
    std::cerr << "kickarena-adservice: " << options->catalogue << ": " << (catalogueText ? error : "cannot read") << "\n";
    return 1;
  }
  auto pictures = ka::adservice::ArtBaker::Bake(*catalogue, options->art, options->font, error);
  if (TTF_WasInit()) TTF_Quit();
  if (!pictures) {
    std::cerr << "kickarena-adservice: " << error << "\n";
    return 1;
  }
  for (const std::string& file : {options->iconPicture, options->bannerPicture}) {
    if (!file.empty() && !ka::Files::ReadAllText(file)) {
      std::cerr << "kickarena-adservice: cannot read " << file << "\n";
      return 1;
    }
  }
  config.catalogue = std::move(*catalogue);
  config.pictures = std::move(*pictures);

  // Signals are taken by one thread; the server's threads never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  std::atomic<bool> stopping{false};
  server.set_payload_max_length(16 * 1024);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content("internal error\n", "text/plain");
  });
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    // The path only: the query carries the encrypted device data.
    std::cerr << "adservice: " << req.method << " " << req.path << " " << res.status << "\n";
  });

  // Bound first, so the links it writes can name the port.
  const int port = options->port == 0 ? server.bind_to_any_port("127.0.0.1")
                                      : (server.bind_to_port("127.0.0.1", options->port) ? options->port : -1);
  if (port <= 0) {
    std::cerr << "kickarena-adservice: cannot listen on 127.0.0.1:" << options->port << "\n";
    return 1;
  }
  config.host = "127.0.0.1:" + std::to_string(port);
  const AdService service{std::move(config)};

  auto handle = [&service, &options](const httplib::Request& req, httplib::Response& res) {
    ka::adservice::Response answer = service.Handle(ToRequest(req));
    // The file as it is now, so a test may change it between requests.
    const std::string& file = req.path.starts_with("/icons/")     ? options->iconPicture
                              : req.path.starts_with("/banners/") ? options->bannerPicture
                                                                  : std::string();
    if (answer.status == 200 && !file.empty()) answer.body = ka::Files::ReadAllText(file).value_or(std::string());
    Send(res, answer);
  };
  if (options->testRoutes) AddTestRoutes(server, stopping);
  server.Get(R"(/.*)", handle);
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty() && res.status != 204 && res.status != 304) res.set_content("status " + std::to_string(res.status) + "\n", "text/plain");
  });

  // A stop asked for before the server's loop has started is lost, so it is repeated until the
  // loop has ended.
  std::atomic<bool> finished{false};
  std::thread signalThread([&] {
    const timespec tick{0, 100 * 1000 * 1000};
    while (!finished) {
      if (sigtimedwait(&signals, nullptr, &tick) > 0) stopping = true;
      if (stopping) server.stop();
    }
  });
  std::thread stdinThread;
  if (options->exitOnStdinEof) {
    stdinThread = std::thread([&] {
      char buffer[256];
      while (!stopping) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) stopping = true;
      }
    });
  }

  std::cout << "http://127.0.0.1:" << port << std::endl;
  const bool ok = server.listen_after_bind();
  stopping = true;
  finished = true;
  signalThread.join();
  if (stdinThread.joinable()) stdinThread.join();
  return ok || stopping ? 0 : 1;
}
