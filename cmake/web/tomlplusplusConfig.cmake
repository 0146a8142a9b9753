# toml++ for the browser build, header-only (Debian's compiled library is
# for the build machine). See host_headers.cmake.
include("${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake")
prayer_host_header_library(tomlplusplus::tomlplusplus toml++)
