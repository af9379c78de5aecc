# Third-party libraries, all from Debian packages installed by scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Bullet's own package config is broken on Debian; the find module works.
find_package(Bullet REQUIRED)
add_library(bullet_physics INTERFACE)
target_include_directories(bullet_physics SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_physics INTERFACE ${BULLET_LIBRARIES})

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
