find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)

# Only the engine sees these.
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image
    libavformat libavcodec libavfilter libavutil libswresample libswscale
    freetype2 harfbuzz fontconfig
    icu-uc icu-i18n
    libcurl sqlite3 libzip)
