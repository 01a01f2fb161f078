# The About and licence windows, and what the Windows executable carries with
# it: its version resource, icon and manifest.
target_sources(app_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DonatePayPal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformationWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftwareTitle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/winAbout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/winLicense.cpp
)

if(WIN32 AND TARGET orvane-peg)
  enable_language(RC)
  target_sources(orvane-peg PRIVATE ${PROJECT_SOURCE_DIR}/resources/windows/OrvanePeg.rc)
  # The player sees the file name: it is the display name the About window cuts down.
  set_target_properties(orvane-peg PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME "Orvane Peg")
endif()
