# The launcher's pictures, made at build time from the SVG sources beside this file: rsvg-convert
# draws each as PNG, ffmpeg turns that into a 24-bit BMP (what SDL reads by itself), and the BMPs are
# compiled into the program, so that Setup is one file beside the package on the medium.
#
# Pictures are known by number: 128 the program's icon, 130 the title picture, 132 to 141 the buttons'
# normal and pressed pictures (the exit button's pair runs the other way: normal 141, pressed 140).
find_program(QUELMAR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUELMAR_FFMPEG ffmpeg REQUIRED)

set(launcher_picture_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
file(MAKE_DIRECTORY ${launcher_picture_dir})
set(launcher_picture_entries "")
set(launcher_bmps "")

# Draws `svg` into <number>.bmp (pixel format `format`: bgr24, or bgra for a picture with see-through
# parts) and notes it for the embedding step.
function(launcher_add_picture number svg format)
  set(png ${launcher_picture_dir}/${number}.png)
  set(bmp ${launcher_picture_dir}/${number}.bmp)
  add_custom_command(
    OUTPUT ${bmp}
    COMMAND ${QUELMAR_RSVG_CONVERT} --format=png --output=${png} ${svg}
    COMMAND ${QUELMAR_FFMPEG} -hide_banner -loglevel error -y -i ${png} -pix_fmt ${format} ${bmp}
    DEPENDS ${svg}
    COMMENT "Drawing the launcher's picture ${number}"
    VERBATIM)
  set(launcher_picture_entries ${launcher_picture_entries} "${number}=${bmp}" PARENT_SCOPE)
  set(launcher_bmps ${launcher_bmps} ${bmp} PARENT_SCOPE)
endfunction()

launcher_add_picture(128 ${CMAKE_CURRENT_LIST_DIR}/icon.svg bgra)
launcher_add_picture(130 ${CMAKE_CURRENT_LIST_DIR}/title.svg bgr24)

# The buttons: sign, name, and the numbers of the normal and the pressed picture.
set(launcher_buttons
  "install|インストール|132|133"
  "uninstall|アンインストール|134|135"
  "website|ホームページ|136|137"
  "support|サポート|138|139"
  "exit|終了|141|140")
foreach(button ${launcher_buttons})
  string(REPLACE "|" ";" fields "${button}")
  list(GET fields 0 sign)
  list(GET fields 1 NAME)
  list(GET fields 2 normal)
  list(GET fields 3 pressed)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/icons/${sign}.svg SIGN_SHAPE)
  string(LENGTH "${NAME}" name_length)
  if(name_length GREATER 18)  # bytes of UTF-8: a long name gets a smaller font to fit the panel
    set(LABEL_SIZE 11)
  else()
    set(LABEL_SIZE 13)
  endif()
  foreach(STATE normal pressed)
    if(STATE STREQUAL "normal")
      set(FACE_TOP "#fdfbff")
      set(FACE_BOTTOM "#d9cdf0")
      set(RIM "#8a78c0")
      set(HIGHLIGHT "#ffffff")
      set(HIGHLIGHT_Y 40)
      set(SIGN "#3b2f7a")
      set(LABEL "#2a2160")
      set(SHIFT 0)
      set(number ${normal})
    else()
      set(FACE_TOP "#b9a6e6")
      set(FACE_BOTTOM "#e9e1fa")
      set(RIM "#e8618c")
      set(HIGHLIGHT "#9c88d4")
      set(HIGHLIGHT_Y 20)
      set(SIGN "#c2305f")
      set(LABEL "#7a1c3c")
      set(SHIFT 1)
      set(number ${pressed})
    endif()
    set(svg ${launcher_picture_dir}/${number}.svg)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/button.svg.in ${svg} @ONLY)
    launcher_add_picture(${number} ${svg} bgr24)
  endforeach()
endforeach()

set(launcher_pictures_cpp ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedPictures.cpp)
add_custom_command(
  OUTPUT ${launcher_pictures_cpp}
  COMMAND ${CMAKE_COMMAND} "-DPICTURES=${launcher_picture_entries}" -DOUTPUT=${launcher_pictures_cpp}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedPictures.cmake
  DEPENDS ${launcher_bmps} ${CMAKE_CURRENT_LIST_DIR}/EmbedPictures.cmake
  COMMENT "Compiling the launcher's pictures into the program"
  VERBATIM)
