# The browser build uses two header-only libraries from the build machine's
# Debian packages. Only their own folders are made visible to the compiler
# (through links in the build folder), never the machine's /usr/include,
# whose C library headers are not the browser's.
set(PRAYER_APP_HOST_INCLUDE "/usr/include" CACHE PATH "Where the build machine keeps toml++ and nlohmann/json")
set(prayer_host_headers "${CMAKE_BINARY_DIR}/host-headers")

#   prayer_host_header_library(TARGET FOLDER)
function(prayer_host_header_library target folder)
  if(TARGET ${target})
    return()
  endif()
  if(NOT EXISTS "${PRAYER_APP_HOST_INCLUDE}/${folder}")
    message(FATAL_ERROR "${PRAYER_APP_HOST_INCLUDE}/${folder} not found: install its Debian -dev package")
  endif()
  file(MAKE_DIRECTORY "${prayer_host_headers}")
  file(CREATE_LINK "${PRAYER_APP_HOST_INCLUDE}/${folder}" "${prayer_host_headers}/${folder}" SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${prayer_host_headers}")
endfunction()
