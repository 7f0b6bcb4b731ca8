# Installing the programs, and the Debian package of everything installed.

# The programs go to the prefix's bin; a program not built yet is simply left
# out. The digital CD player installs itself under libexec (cdplayer/).
set(spindo_programs spindo)
foreach(program IN LISTS spindo_programs)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME copyright)

set(CPACK_PACKAGE_NAME spindo)
set(CPACK_PACKAGE_VENDOR Zubo)
set(CPACK_PACKAGE_CONTACT "Zubo <zubo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tiny audio CD player")
set(CPACK_PACKAGE_DESCRIPTION
    "Spindo plays audio CDs from a small panel of seven buttons: play, next, pause, stop, eject, options and close. It can stay on top, snap to the desktop's edges and start after log-on.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zubo <zubo@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The dependencies are read from the libraries the programs actually link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The face the forms were laid out in is read from its file, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)

include(CPack)
