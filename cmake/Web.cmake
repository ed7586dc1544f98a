# The browser build's libraries and page. Configured by scripts/build-web.sh through emcmake,
# with VELMORA_WEB_PREFIX naming where SDL2, Box2D, SDL2_image, SDL2_ttf, FreeType and
# SDL2_mixer were built for the browser. The targets carry the names the desktop build finds,
# so every module links as it does there.
if(NOT VELMORA_WEB_PREFIX)
  message(FATAL_ERROR "VELMORA_WEB_PREFIX must name the browser libraries' prefix")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${VELMORA_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${VELMORA_WEB_PREFIX})
set(VELMORA_BENCH OFF)
option(VELMORA_COUNT_ALLOCATIONS "The page counts its heap's calls (the benchmark's page)" OFF)
set(VELMORA_ASSET_PATH /assets)
# Smaller code loads sooner on a phone (and keeps the wasm under 3 MB); measured no slower a frame
# than -O3 in the page.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# The game throws (JSON it cannot read) and catches: the browser build keeps exceptions. Its
# coroutines are the experimental ones there (engine/core/CoroutineTypes.h), which clang warns of.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
# SDL2_image decodes with its own code here: no libpng or libjpeg to find.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(Freetype REQUIRED)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

function(velmora_first_target out)
  foreach(t IN LISTS ARGN)
    if(TARGET ${t})
      set(${out} ${t} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "none of ${ARGN} was found in ${VELMORA_WEB_PREFIX}")
endfunction()
velmora_first_target(image SDL2_image::SDL2_image-static SDL2_image::SDL2_image)
velmora_first_target(ttf SDL2_ttf::SDL2_ttf-static SDL2_ttf::SDL2_ttf)
velmora_first_target(mixer SDL2_mixer::SDL2_mixer-static SDL2_mixer::SDL2_mixer)
add_library(PkgConfig::SDL2_EXTRA INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_EXTRA INTERFACE ${image} ${ttf} ${mixer} Freetype::Freetype)

# nlohmann-json is header-only; build-web.sh copies Debian's headers into the prefix, so no
# folder of the host's own C headers is put before the browser's.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${VELMORA_WEB_PREFIX}/json/include)

# The page's web app manifest and its icon beside velmora.html, so a phone can put the game on its
# home screen and open it full screen: the icon is the hero mid-dash, drawn from the game's own
# picture, on the page's dusk.
function(velmora_web_app_files)
  set(hero ${CMAKE_SOURCE_DIR}/assets/sprites/hero/dash.svg)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${hero} ${CMAKE_SOURCE_DIR}/web/velmora.webmanifest)
  file(READ ${hero} picture)
  # The hero's own root keeps its drawing; it is placed inside the icon by a size of its own.
  string(REGEX REPLACE "^<svg ([^>]*)width=\"[0-9.]+\" height=\"[0-9.]+\""
         "<svg x=\"70\" y=\"64\" width=\"372\" height=\"398\" \\1" picture "${picture}")
  file(WRITE ${CMAKE_BINARY_DIR}/velmora-icon.svg
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\" width=\"512\" height=\"512\">\n"
       "<rect width=\"512\" height=\"512\" rx=\"96\" fill=\"#10131c\"/>\n"
       "<circle cx=\"256\" cy=\"262\" r=\"200\" fill=\"#2a2350\"/>\n"
       "${picture}</svg>\n")
  configure_file(${CMAKE_SOURCE_DIR}/web/velmora.webmanifest
                 ${CMAKE_BINARY_DIR}/velmora.webmanifest COPYONLY)
endfunction()

# velmora_web_page(TARGET): the program as velmora.html with its .js, .wasm and the assets
# packed into velmora.data (the font where the game looks for it on Debian).
function(velmora_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  # Ninja would mangle the '$' in these names on the command line, so they go through a file.
  file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json
       "[\"$autoResumeAudioContext\",\"$dynCall\"]")
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMINIFY_HTML=0
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -lidbfs.js
    "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=@${web}/exported-runtime.json"
    "SHELL:-sEXPORTED_FUNCTIONS=@${web}/exported-functions.json"
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@${font}")
  # The benchmark's page counts its heap's calls (VELMORA_COUNT_ALLOCATIONS).
  if(VELMORA_COUNT_ALLOCATIONS)
    target_sources(${target} PRIVATE ${web}/AllocationCount.cpp)
    target_link_options(${target} PRIVATE "SHELL:-sEXPORTED_FUNCTIONS=@${web}/exported-functions-bench.json")
  endif()
  velmora_web_app_files()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/pre.js ${web}/exported-functions.json ${web}/exported-runtime.json)
endfunction()
