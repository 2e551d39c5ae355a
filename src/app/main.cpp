// kickarena: parse the command line, then hand over to App.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "platform/device/application.h"

// Turns the arguments after the program name into options and the outcome into an exit code: 2
// with the error and usage on stderr when parsing fails, 0 for help or version, otherwise whatever
// App::Run returns. Help wins over version.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = ka::CommandLine::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "kickarena: %s\n%s", error.c_str(), ka::CommandLine::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(ka::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("kickarena %s\n", ka::Application::version().c_str());
    return 0;
  }
  return ka::App::Run(*options);
}
