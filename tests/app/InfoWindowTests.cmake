# The About and licence windows, the Windows resources and the installed game.
orvane_add_test(tst_winlicense SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_winlicense.cpp LIBRARIES app_shell)
orvane_add_test(tst_winabout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_winabout.cpp LIBRARIES app_shell)
orvane_add_test(tst_helpcommands SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_helpcommands.cpp LIBRARIES app_shell)

# The resource script is checked with mingw's windres, preprocessed by the host
# compiler (the mingw compiler is not needed); the test reads the result.
find_program(ORVANE_WINDRES NAMES x86_64-w64-mingw32-windres windres)
if(ORVANE_WINDRES)
  set(compiled_resources ${CMAKE_CURRENT_BINARY_DIR}/OrvanePeg.res)
  add_test(NAME windres_compile
           COMMAND ${ORVANE_WINDRES} --preprocessor=${CMAKE_CXX_COMPILER} --preprocessor-arg=-E
                   --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
                   -O res -i ${PROJECT_SOURCE_DIR}/resources/windows/OrvanePeg.rc -o ${compiled_resources})
  set_tests_properties(windres_compile PROPERTIES FIXTURES_SETUP windows_resources)
  orvane_add_test(tst_resources SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_resources.cpp LIBRARIES Qt6::Core)
  target_compile_definitions(tst_resources PRIVATE ORVANE_COMPILED_RESOURCES="${compiled_resources}")
  set_tests_properties(tst_resources PROPERTIES FIXTURES_REQUIRED windows_resources)
else()
  message(STATUS "windres not found (package binutils-mingw-w64-x86-64): Windows resource check skipped")
endif()

# Not a test on its own: it only makes sense inside an install tree.
add_executable(tst_installedpictures ${CMAKE_CURRENT_LIST_DIR}/tst_installedpictures.cpp)
set_target_properties(tst_installedpictures PROPERTIES AUTOMOC ON)
target_link_libraries(tst_installedpictures PRIVATE app_shell Qt6::Test)
add_test(NAME install_check
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-check
                 -DPROBE=$<TARGET_FILE:tst_installedpictures> -DOBJDUMP=${CMAKE_OBJDUMP}
                 -P ${CMAKE_CURRENT_LIST_DIR}/InstallCheck.cmake)
orvane_set_test_environment(install_check)

# Keys and pastes into the licence text on an X server of its own: only there
# is the focus chain real, and only X11 hands over a paste when nothing was
# copied.
if(ORVANE_XVFB)
  orvane_add_test(tst_licensetext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_licensetext.cpp ${CMAKE_CURRENT_LIST_DIR}/PrivateXServer.h
                  LIBRARIES app_shell)
  target_compile_definitions(tst_licensetext PRIVATE ORVANE_XVFB="${ORVANE_XVFB}")
  # A child that never comes back fails its row within a minute.
  set_tests_properties(tst_licensetext PROPERTIES TIMEOUT 300)
endif()
