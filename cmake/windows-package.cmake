# The Windows release: one zip holding gridcaster.exe (self-contained, statically linked),
# the README and an example ServerInfo.dat with placeholder words to fill in.
#
# Built with `cpack -G ZIP` in the Windows build folder (scripts/test-windows does it).
if(NOT TARGET gridcaster)
  return()
endif()

install(TARGETS gridcaster RUNTIME DESTINATION . COMPONENT program)
if(EXISTS ${CMAKE_SOURCE_DIR}/README.md)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION . COMPONENT program)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging-win/ServerInfo.dat DESTINATION . COMPONENT program)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME gridcaster)
set(CPACK_PACKAGE_VENDOR "Gridcaster")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME gridcaster-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The debugging symbols stay in the build; the zip gets the stripped program.
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL program)
# Only the program's own files, in one zip, whatever else the build installs.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
