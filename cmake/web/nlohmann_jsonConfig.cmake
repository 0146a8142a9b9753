# nlohmann/json for the browser build. See host_headers.cmake.
include("${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake")
prayer_host_header_library(nlohmann_json::nlohmann_json nlohmann)
