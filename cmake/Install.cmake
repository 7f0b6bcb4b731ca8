# Installing the programs and the licence; the Debian package (debian/) builds
# with the same installation.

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
