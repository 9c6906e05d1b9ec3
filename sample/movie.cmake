# The sample game's movies (Movie/*.dat, never packed) and the fiction note's picture, made from
# FFmpeg's generated test sources by the ffmpeg program (scripts/install-deps.sh installs it).
find_program(QUELMAR_FFMPEG ffmpeg)
if(NOT QUELMAR_FFMPEG)
  message(WARNING "ffmpeg not found: the sample game is built without its movies and fiction picture")
  return()
endif()

set(QUELMAR_MOVIE_STAGE ${QUELMAR_RESOURCE_STAGE}/Movie)
set(QUELMAR_FICTION_PICTURE ${QUELMAR_RESOURCE_STAGE}/Texture/UI/fiction.png)
set(QUELMAR_FFMPEG_ARGS -hide_banner -loglevel error -y)
add_custom_command(
  OUTPUT ${QUELMAR_MOVIE_STAGE}/Torvane_logo.dat ${QUELMAR_MOVIE_STAGE}/opening.dat
         ${QUELMAR_MOVIE_STAGE}/shootingstar.dat ${QUELMAR_FICTION_PICTURE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_MOVIE_STAGE} ${QUELMAR_RESOURCE_STAGE}/Texture/UI
  # The maker's logo: three silent seconds over the whole game screen (the logo screen shows the movie at
  # its own size from the top-left corner).
  COMMAND ${QUELMAR_FFMPEG} ${QUELMAR_FFMPEG_ARGS}
    -f lavfi -i "testsrc2=size=1024x576:rate=30:duration=3,drawbox=x=312:y=188:w=400:h=200:color=white@0.8:t=fill"
    -c:v mpeg4 -q:v 3 -f avi ${QUELMAR_MOVIE_STAGE}/Torvane_logo.dat
  # The opening: five seconds over the whole game screen with a tone.
  COMMAND ${QUELMAR_FFMPEG} ${QUELMAR_FFMPEG_ARGS}
    -f lavfi -i "testsrc2=size=1024x576:rate=30:duration=5"
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=5"
    -c:v mpeg4 -q:v 4 -c:a libvorbis -ac 2 -f matroska ${QUELMAR_MOVIE_STAGE}/opening.dat
  # The story's shooting star: two silent seconds of a star crossing the night sky over the hill.
  COMMAND ${QUELMAR_FFMPEG} ${QUELMAR_FFMPEG_ARGS}
    -f lavfi -i "color=c=0x0A1030:size=1024x576:rate=30:duration=2[sky];color=c=0xFFF4C0:size=64x6:rate=30[star];[sky][star]overlay=x='120+t*380':y='60+t*110':shortest=1,drawbox=x=0:y=496:w=1024:h=80:color=0x101820:t=fill"
    -c:v mpeg4 -q:v 4 -f avi ${QUELMAR_MOVIE_STAGE}/shootingstar.dat
  # The fiction note: a framed panel on a dark ground.
  COMMAND ${QUELMAR_FFMPEG} ${QUELMAR_FFMPEG_ARGS}
    -f lavfi -i "color=c=0x141822:size=1024x576,drawbox=x=112:y=168:w=800:h=240:color=0xD8D8E0:t=6,drawbox=x=160:y=216:w=704:h=144:color=0x2A3040:t=fill"
    -frames:v 1 ${QUELMAR_FICTION_PICTURE}
  COMMENT "Making the sample game's movies and fiction picture"
  VERBATIM)
add_custom_target(sample_movies DEPENDS ${QUELMAR_MOVIE_STAGE}/Torvane_logo.dat ${QUELMAR_MOVIE_STAGE}/opening.dat
                                        ${QUELMAR_MOVIE_STAGE}/shootingstar.dat ${QUELMAR_FICTION_PICTURE})
quelmar_add_sample_resources(sample_movies)
