# The browser build: web/build.sh configures this tree with Emscripten's
# toolchain, and src/CMakeLists.txt includes this file then. It adds the
# web platform, the app's web entry (the page's WebAssembly module) and the
# list of sounds the page reads, since a page cannot look into folders.
#
# The module packs only the small files read at start (art manifest,
# layouts, configuration, the sound list); the artwork, sounds and fonts
# are files of the site that the page fetches when first needed.

prayer_library(prayer_platform_web platform/web LINK prayer_platform)
target_link_options(prayer_platform_web INTERFACE
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/browser.js")

# The sound list: each sound with its length and the file that holds it
# (an artist's recitation in assets/sounds before the generated placeholder).
# The helper runs under Node.js at build time with the real file system.
add_executable(prayer-sound-list "${PROJECT_SOURCE_DIR}/web/tools/sound_list.cpp")
target_link_libraries(prayer-sound-list PRIVATE prayer_platform)
# Compiled at once: the fetch of the newer Node.js would not read a file.
target_link_options(prayer-sound-list PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)

set(sound_list "${CMAKE_BINARY_DIR}/sounds.txt")
file(GLOB sound_files CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/assets/sounds/*" "${PRAYER_APP_GENERATED_DIR}/sounds/*")
add_custom_command(
  OUTPUT "${sound_list}"
  COMMAND node "$<TARGET_FILE:prayer-sound-list>" "${PROJECT_SOURCE_DIR}/assets/art.toml" "${sound_list}"
          "${PROJECT_SOURCE_DIR}/assets/sounds" "${PRAYER_APP_GENERATED_DIR}/sounds"
  DEPENDS prayer-sound-list "${PROJECT_SOURCE_DIR}/assets/art.toml" ${sound_files}
  COMMENT "Listing the sounds for the page"
  VERBATIM)
add_custom_target(prayer-sound-list-file DEPENDS "${sound_list}")

# The words of the pictures for the page's accessible mirror: each strip's
# labels and names and the teaching pages' text, as the site's words.json.
add_executable(prayer-page-words "${PROJECT_SOURCE_DIR}/web/tools/page_words.cpp")
target_link_libraries(prayer-page-words PRIVATE prayer_platform nlohmann_json::nlohmann_json)
target_link_options(prayer-page-words PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set(page_words "${CMAKE_BINARY_DIR}/words.json")
file(GLOB content_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/content/*.txt")
add_custom_command(
  OUTPUT "${page_words}"
  COMMAND node "$<TARGET_FILE:prayer-page-words>" "${PROJECT_SOURCE_DIR}/assets/art.toml"
          "${PROJECT_SOURCE_DIR}/assets/content" "${PROJECT_SOURCE_DIR}/assets/quran/verses.json" "${PROJECT_SOURCE_DIR}/assets/quran/pages.txt" "${page_words}"
  DEPENDS prayer-page-words "${PROJECT_SOURCE_DIR}/assets/art.toml" "${PROJECT_SOURCE_DIR}/assets/quran/verses.json"
          "${PROJECT_SOURCE_DIR}/assets/quran/pages.txt"
          ${content_files}
  COMMENT "Writing the words of the pictures for the page"
  VERBATIM)
add_custom_target(prayer-page-words-file ALL DEPENDS "${page_words}")

# The page's module: prayer-app.js, .wasm and .data in <build>/module.
set(packed
  "${PROJECT_SOURCE_DIR}/assets/art.toml@/assets/art.toml"
  "${PROJECT_SOURCE_DIR}/assets/layouts@/assets/layouts"
  "${PROJECT_SOURCE_DIR}/config/prayer-app.toml@/config/prayer-app.toml"
  "${sound_list}@/web/sounds.txt"
  "${PRAYER_APP_GENERATED_DIR}/cities.tsv@/generated/cities.tsv")
file(GLOB layouts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/layouts/*")
add_executable(prayer-app-web app/web.cxx)
target_link_libraries(prayer-app-web PRIVATE prayer_app prayer_platform_web)
add_dependencies(prayer-app-web prayer-sound-list-file)
set_target_properties(prayer-app-web PROPERTIES
  OUTPUT_NAME prayer-app
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/module"
  LINK_DEPENDS "${sound_list};${PRAYER_APP_GENERATED_DIR}/cities.tsv;${PROJECT_SOURCE_DIR}/assets/art.toml;${PROJECT_SOURCE_DIR}/config/prayer-app.toml;${layouts};${CMAKE_CURRENT_SOURCE_DIR}/platform/web/browser.js")
foreach(p ${packed})
  target_link_options(prayer-app-web PRIVATE "SHELL:--preload-file ${p}")
endforeach()
target_link_options(prayer-app-web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=_main,_prayer_view,_prayer_instances,_prayer_check_reminders,_prayer_mirror,_prayer_tap
  -sEXPORTED_RUNTIME_METHODS=ccall)
