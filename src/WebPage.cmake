# The browser build of the game: needlejump.html (renamed index.html by scripts/web-build), its
# .js and .wasm, and needlejump.data, the package of content/ and the generated clips and fonts
# that the page loads before the game starts (mounted at /content and /generated).
target_sources(needlejump PRIVATE web/BrowserPage.cpp)
set_target_properties(needlejump PROPERTIES SUFFIX ".html")
set(web_page ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_options(needlejump PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  # SDL's audio resumes its context at the first touch; our SDL build needs the two functions
  # that file names kept (a file: their names' "$" would not survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_page}/library-functions.json
  -sMINIFY_HTML=0 "SHELL:--shell-file ${web_page}/shell.html" "SHELL:--pre-js ${web_page}/page.js"
  # SHELL: keeps each flag with its value (CMake would merge the repeated flags).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content/Audio@/generated/Audio"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content/Fonts@/generated/Fonts"
  # The clips go as Ogg Vorbis only: their WAVs are what the encoder read.
  "SHELL:--exclude-file *CMakeLists.txt" "SHELL:--exclude-file *.wav")
# The package is made at the link: a changed page or content file links again.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET needlejump APPEND PROPERTY LINK_DEPENDS ${web_page}/shell.html ${web_page}/page.js ${web_content})
# The package holds the clips and the fonts: they are made first.
add_dependencies(needlejump nj_audio_clips nj_fonts)
