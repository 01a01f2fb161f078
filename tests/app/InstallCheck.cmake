# Installs the build into a fresh prefix the way the README says, checks that the
# installed game carries no debug information, then runs the picture probe from
# the installed program folder (BINDIR under the prefix, bin unless given),
# where it sees what the installed game sees.
#   cmake -DBUILD_DIR=... -DPREFIX=... [-DBINDIR=...] -DPROBE=... -DOBJDUMP=... -P InstallCheck.cmake
if(NOT DEFINED BINDIR)
  set(BINDIR bin)
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --strip
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

execute_process(COMMAND "${OBJDUMP}" -h "${PREFIX}/${BINDIR}/orvane-peg" RESULT_VARIABLE result OUTPUT_VARIABLE sections)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump could not read the installed game: ${result}")
endif()
if(sections MATCHES "\\.debug_[a-z_]+")
  message(FATAL_ERROR "the installed game carries debug information (section ${CMAKE_MATCH_0})")
endif()

file(COPY "${PROBE}" DESTINATION "${PREFIX}/${BINDIR}")
get_filename_component(probe_name "${PROBE}" NAME)
execute_process(COMMAND "${PREFIX}/${BINDIR}/${probe_name}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game's pictures are incomplete (probe exited with ${result})")
endif()
