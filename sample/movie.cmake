# The sample game's movies (Movie/*.dat, never packed): SVG frames of sample/movie/ rendered by
# rsvg-convert, set in motion and given their sound by the ffmpeg program at build time
# (scripts/install-deps.sh installs both).
find_program(QUELMAR_FFMPEG ffmpeg)
find_program(QUELMAR_MOVIE_RSVG_CONVERT rsvg-convert)
if(NOT QUELMAR_FFMPEG OR NOT QUELMAR_MOVIE_RSVG_CONVERT)
  message(WARNING "ffmpeg or rsvg-convert not found: the sample game is built without its movies")
  return()
endif()

set(QUELMAR_MOVIE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/movie)
set(QUELMAR_MOVIE_FRAMES ${CMAKE_BINARY_DIR}/sample-movie-frames)
set(QUELMAR_MOVIE_STAGE ${QUELMAR_RESOURCE_STAGE}/Movie)
set(QUELMAR_FFMPEG_ARGS -hide_banner -loglevel error -y)

set(quelmar_movie_frames "")
foreach(frame logo glint opening_01 opening_02 opening_03)
  add_custom_command(
    OUTPUT ${QUELMAR_MOVIE_FRAMES}/${frame}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_MOVIE_FRAMES}
    COMMAND ${QUELMAR_MOVIE_RSVG_CONVERT} --format=png --output=${QUELMAR_MOVIE_FRAMES}/${frame}.png
            ${QUELMAR_MOVIE_SOURCE}/${frame}.svg
    DEPENDS ${QUELMAR_MOVIE_SOURCE}/${frame}.svg
    COMMENT "Rendering the movie frame ${frame}"
    VERBATIM)
  list(APPEND quelmar_movie_frames ${QUELMAR_MOVIE_FRAMES}/${frame}.png)
endforeach()

# The maker's logo: three seconds over the whole game screen (the logo screen shows the movie at its
# own size from the top-left corner, without sound). The logo comes up out of the dark, a glint runs
# across its star and the logo goes down again.
add_custom_command(
  OUTPUT ${QUELMAR_MOVIE_STAGE}/Torvane_logo.dat
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_MOVIE_STAGE}
  COMMAND ${QUELMAR_FFMPEG} ${QUELMAR_FFMPEG_ARGS}
    -loop 1 -framerate 30 -t 3 -i ${QUELMAR_MOVIE_FRAMES}/logo.png
    -loop 1 -framerate 30 -t 3 -i ${QUELMAR_MOVIE_FRAMES}/glint.png
    -filter_complex "[1:v]format=rgba,fade=t=in:st=0.9:d=0.25:alpha=1,fade=t=out:st=1.5:d=0.25:alpha=1[g];[0:v][g]overlay=x='72+t*300':y=148:shortest=1,fade=t=in:st=0:d=0.6,fade=t=out:st=2.4:d=0.6,format=yuv420p"
    -c:v mpeg4 -q:v 3 -f avi ${QUELMAR_MOVIE_STAGE}/Torvane_logo.dat
  DEPENDS ${QUELMAR_MOVIE_FRAMES}/logo.png ${QUELMAR_MOVIE_FRAMES}/glint.png
  COMMENT "Making the sample game's logo movie"
  VERBATIM)

# The opening: the school on the hill, the two girls under a shooting star and the title, each drifting
# slowly and crossfading into the next, over a soft arpeggio that dies away with the picture.
add_custom_command(
  OUTPUT ${QUELMAR_MOVIE_STAGE}/opening.dat
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_MOVIE_STAGE}
  COMMAND ${QUELMAR_FFMPEG} ${QUELMAR_FFMPEG_ARGS}
    -loop 1 -framerate 30 -t 4 -i ${QUELMAR_MOVIE_FRAMES}/opening_01.png
    -loop 1 -framerate 30 -t 4 -i ${QUELMAR_MOVIE_FRAMES}/opening_02.png
    -loop 1 -framerate 30 -t 4 -i ${QUELMAR_MOVIE_FRAMES}/opening_03.png
    -f lavfi -i "aevalsrc='0.22*sin(2*PI*t*262*pow(2,trunc(mod(2*t,4))*4/12))*exp(-2.5*mod(t,0.5))+0.07*sin(2*PI*131*t)|0.22*sin(2*PI*t*262*pow(2,trunc(mod(2*t,4))*4/12)+0.3)*exp(-2.5*mod(t,0.5))+0.07*sin(2*PI*196*t)':s=48000:d=10"
    -filter_complex "[0:v]scale=1088:612,crop=1024:576:x='32+t*10':y=18,setsar=1[a];[1:v]scale=1088:612,crop=1024:576:x='64-t*10':y=18,setsar=1[b];[2:v]setsar=1[c];[a][b]xfade=transition=fade:duration=1:offset=3[ab];[ab][c]xfade=transition=fade:duration=1:offset=6,fade=t=in:st=0:d=0.8,fade=t=out:st=9:d=1,format=yuv420p[v];[3:a]afade=t=in:st=0:d=0.5,afade=t=out:st=8.5:d=1.5[s]"
    -map [v] -map [s] -c:v mpeg4 -q:v 4 -c:a libvorbis -ac 2 -f matroska ${QUELMAR_MOVIE_STAGE}/opening.dat
  DEPENDS ${QUELMAR_MOVIE_FRAMES}/opening_01.png ${QUELMAR_MOVIE_FRAMES}/opening_02.png
          ${QUELMAR_MOVIE_FRAMES}/opening_03.png
  COMMENT "Making the sample game's opening movie"
  VERBATIM)

# The story's shooting star: two silent seconds of a star crossing the night sky over the hill.
add_custom_command(
  OUTPUT ${QUELMAR_MOVIE_STAGE}/shootingstar.dat
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_MOVIE_STAGE}
  COMMAND ${QUELMAR_FFMPEG} ${QUELMAR_FFMPEG_ARGS}
    -f lavfi -i "color=c=0x0A1030:size=1024x576:rate=30:duration=2[sky];color=c=0xFFF4C0:size=64x6:rate=30[star];[sky][star]overlay=x='120+t*380':y='60+t*110':shortest=1,drawbox=x=0:y=496:w=1024:h=80:color=0x101820:t=fill"
    -c:v mpeg4 -q:v 4 -f avi ${QUELMAR_MOVIE_STAGE}/shootingstar.dat
  COMMENT "Making the sample game's shooting-star movie"
  VERBATIM)

add_custom_target(sample_movies DEPENDS ${QUELMAR_MOVIE_STAGE}/Torvane_logo.dat ${QUELMAR_MOVIE_STAGE}/opening.dat
                                        ${QUELMAR_MOVIE_STAGE}/shootingstar.dat)
quelmar_add_sample_resources(sample_movies)
