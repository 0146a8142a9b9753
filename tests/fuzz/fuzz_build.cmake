# A fuzz build: clang's libFuzzer with the address and undefined-behaviour
# sanitizers over every library, so that the fuzz targets are guided by the
# coverage of all the code they reach. toml++ is taken as headers only, so
# that its parser is instrumented too (Debian's shared library is not).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "A fuzz build needs clang: -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
find_package(tomlplusplus REQUIRED)
set_target_properties(tomlplusplus::tomlplusplus PROPERTIES INTERFACE_COMPILE_OPTIONS "-DTOML_HEADER_ONLY=1")
