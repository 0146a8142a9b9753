# Where the program finds the data it ships with (src/app/paths.cpp), with
# no folder of the build machine compiled into it:
# - installed, it looks relative to its own folder: bin/../share/prayer-app;
# - run from this build folder, it reads prayer-app-build-tree.txt, written
#   here at the top of the build folder and never installed, which names the
#   source tree's assets and configuration and the generated artwork.
include(GNUInstallDirs)

set(PRAYER_APP_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/prayer-app")
file(RELATIVE_PATH PRAYER_APP_DATA_FROM_PROGRAM
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/prayer-app")

set(PRAYER_APP_INSTALL_LIBEXECDIR "${CMAKE_INSTALL_LIBEXECDIR}/prayer-app")
file(RELATIVE_PATH PRAYER_APP_INSTALLER_FROM_PROGRAM
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBEXECDIR}/prayer-app/prayer-app-pack")

file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/prayer-app-build-tree.txt" CONTENT
"# Where the programs of this build folder find the app's data. Written by CMake; not installed.
assets=${PROJECT_SOURCE_DIR}/assets
generated=${PRAYER_APP_GENERATED_DIR}
config=${PROJECT_SOURCE_DIR}/config/prayer-app.toml
")

# Debug information names files relative to the source folder (and the
# build folder's headers by its place there), as Debian's builds do, so the
# installed program holds no path of the machine that built it. A debugger
# finds the sources when started in the source folder (elsewhere, tell it
# with gdb's `directory <source folder>`).
file(RELATIVE_PATH build_from_source "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
if(build_from_source)
  add_compile_options("-ffile-prefix-map=${CMAKE_BINARY_DIR}/=${build_from_source}/")
endif()
