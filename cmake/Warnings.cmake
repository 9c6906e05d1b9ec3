set(QUELMAR_WARNINGS -Wall -Wextra -Werror)
