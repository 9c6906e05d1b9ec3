# Warnings are errors in the test builds (the sanitizer builds that ./test.sh and CI make) and wherever
# QUELMAR_WERROR is set; a user's plain build only shows them, since an optimising compiler may warn
# falsely inside the standard library (GCC 12's -Wrestrict in std::string at -O2 and above).
if(QUELMAR_SANITIZE OR QUELMAR_TSAN)
  set(quelmar_werror_default ON)
else()
  set(quelmar_werror_default OFF)
endif()
option(QUELMAR_WERROR "Treat compiler warnings as errors" ${quelmar_werror_default})

set(QUELMAR_WARNINGS -Wall -Wextra)
if(QUELMAR_WERROR)
  list(APPEND QUELMAR_WARNINGS -Werror)
endif()
