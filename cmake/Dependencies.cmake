# Every dependency is a Debian package installed by scripts/setup.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image QUIET)
find_package(SDL2_ttf QUIET)
if(NOT TARGET SDL2_image::SDL2_image)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  add_library(SDL2_image::SDL2_image ALIAS PkgConfig::SDL2_IMAGE)
endif()
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS PkgConfig::SDL2_TTF)
endif()
find_package(box2d REQUIRED)
find_package(OpenAL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  set_target_properties(OpenAL::OpenAL PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${OPENAL_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${OPENAL_LIBRARY}")
endif()

if(KA_BUILD_TESTS OR KA_BUILD_BENCH)
  find_package(GTest REQUIRED)
endif()
if(KA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# libmcrypt is a test-only oracle for the banner cipher; it ships no CMake or pkg-config file.
find_path(MCRYPT_INCLUDE_DIR mcrypt.h)
find_library(MCRYPT_LIBRARY mcrypt)
