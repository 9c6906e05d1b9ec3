# The gate movie of "常世開門" (Movie/tokoya.dat), made by ffmpeg from generated sources: 640 x 420
# colour above its 640 x 420 alpha mask in one 640 x 840 picture. Over two and a half seconds the light
# of the other world opens from a slit in the middle while the stone arch round it fades in; the
# effect's last picture (Effect/常世開門/last01) is the gate fully open.
find_program(QUELMAR_GATE_FFMPEG ffmpeg)
if(NOT QUELMAR_GATE_FFMPEG)
  message(WARNING "ffmpeg not found: the sample game is built without its gate movie")
  return()
endif()

set(quelmar_gate_movie ${QUELMAR_RESOURCE_STAGE}/Movie/tokoya.dat)
set(quelmar_gate_inner "gt(between(X,110,530)*gt(Y,165)+lt(pow((X-320)/210,2)+pow((Y-165)/80,2),1),0)")
set(quelmar_gate_stone "gt(between(X,40,600)*gt(Y,150)+lt(pow((X-320)/280,2)+pow((Y-150)/130,2),1),0)")
set(quelmar_gate_distance "hypot(X-320,Y-250)")
set(quelmar_gate_colour
    "color=c=black:s=640x420:r=30:d=2.5,format=rgb24,geq=r='if(${quelmar_gate_inner},clip(255-0.5*${quelmar_gate_distance},110,255),58)':g='if(${quelmar_gate_inner},clip(255-0.9*${quelmar_gate_distance},70,255),46)':b='if(${quelmar_gate_inner},255,86)'[colour]")
set(quelmar_gate_mask
    "color=c=black:s=640x420:r=30:d=2.5,format=gray,geq=lum='if(${quelmar_gate_inner},clip((T*260+4-abs(X-320))*6,0,255),if(${quelmar_gate_stone},clip(T*170,0,255),0))',format=rgb24[mask]")
add_custom_command(
  OUTPUT ${quelmar_gate_movie}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_RESOURCE_STAGE}/Movie
  COMMAND ${QUELMAR_GATE_FFMPEG} -hide_banner -loglevel error -y
    -filter_complex "${quelmar_gate_colour};${quelmar_gate_mask};[colour][mask]vstack"
    -c:v mpeg4 -q:v 3 -f avi ${quelmar_gate_movie}
  COMMENT "Making the sample game's gate movie"
  VERBATIM)
add_custom_target(sample_gate_movie DEPENDS ${quelmar_gate_movie})
quelmar_add_sample_resources(sample_gate_movie)
