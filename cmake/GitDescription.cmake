# Writes OUT (a header defining LT_GIT_DESCRIPTION) from `git describe` of SOURCE_DIR; an empty
# text when SOURCE_DIR is not a clone or git is missing. The file changes only when the text does,
# so a build after no new commit recompiles nothing.
#   cmake -DSOURCE_DIR=... -DOUT=... -P GitDescription.cmake
set(description "")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" describe --always --dirty --tags
                  OUTPUT_VARIABLE description ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(description "")
  endif()
endif()
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "" description "${description}")
set(text "#pragma once\n#define LT_GIT_DESCRIPTION \"${description}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE "${OUT}" "${text}")
endif()
