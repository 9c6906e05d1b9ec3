# Every library the engine uses, gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS serialization regex)
# The tools read their readable descriptions (JSON) with it; the engine does not use it.
find_package(nlohmann_json 3.10 REQUIRED)

pkg_check_modules(QDEP REQUIRED IMPORTED_TARGET
  sdl2 epoxy glm libpng libjpeg zlib ogg vorbis vorbisfile vorbisenc
  freetype2 fontconfig
  sqlite3 imgui
  x11)
# FFmpeg's headers only: the movie decoder opens its libraries when a movie first needs them
# (engine/platform/MovieLibraries.cpp), so that the program's start does not wait for them and
# their codec libraries.
pkg_check_modules(QFFMPEG REQUIRED libavformat libavcodec libswscale libswresample libavutil)

add_library(quelmar_deps INTERFACE)
target_link_libraries(quelmar_deps INTERFACE
  PkgConfig::QDEP Boost::serialization Boost::regex Threads::Threads ${CMAKE_DL_LIBS})
# The libraries' headers are not ours: keep their warnings out of our -Werror build.
get_target_property(qdep_includes PkgConfig::QDEP INTERFACE_INCLUDE_DIRECTORIES)
if(qdep_includes)
  target_include_directories(quelmar_deps SYSTEM INTERFACE ${qdep_includes})
endif()
if(QFFMPEG_INCLUDE_DIRS)
  target_include_directories(quelmar_deps SYSTEM INTERFACE ${QFFMPEG_INCLUDE_DIRS})
endif()
target_compile_options(quelmar_deps INTERFACE ${QFFMPEG_CFLAGS_OTHER})
