# Libraries from Debian's packages. tools/deps lists the packages that provide them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)

# What engine headers expose to the game: GLM maths, JSON and fmt.
add_library(kestrum_thirdparty_public INTERFACE)
target_link_libraries(kestrum_thirdparty_public INTERFACE nlohmann_json::nlohmann_json glm::glm fmt::fmt Threads::Threads)
add_library(kestrum::thirdparty_public ALIAS kestrum_thirdparty_public)

# What only the engine's sources see.
add_library(kestrum_thirdparty_private INTERFACE)
# The web library is loaded when the first request goes out (engine/net/CurlLibrary): only its headers.
target_include_directories(kestrum_thirdparty_private SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} /usr/include/stb
  ${CURL_INCLUDE_DIRS})
target_link_libraries(kestrum_thirdparty_private INTERFACE
  PkgConfig::SDL2 PkgConfig::EGL PkgConfig::GLES PkgConfig::OPENAL PkgConfig::VORBIS
  OpenSSL::Crypto SQLite::SQLite3 ${BULLET_LIBRARIES} ${CMAKE_DL_LIBS})
add_library(kestrum::thirdparty_private ALIAS kestrum_thirdparty_private)
