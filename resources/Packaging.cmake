# The game as a desktop application on Linux: its menu entry. The executable,
# the pictures and the icons are installed next to their own targets.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/orvane-peg.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
