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
  # SDL's audio resumes its context at the first touch; our SDL build needs these two kept.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']"
  -sMINIFY_HTML=0 --shell-file ${web_page}/shell.html --pre-js ${web_page}/page.js
  --preload-file ${CMAKE_SOURCE_DIR}/content@/content
  --preload-file ${CMAKE_BINARY_DIR}/content@/generated
  --exclude-file ${CMAKE_SOURCE_DIR}/content/CMakeLists.txt)
set_property(TARGET needlejump APPEND PROPERTY LINK_DEPENDS ${web_page}/shell.html ${web_page}/page.js)
# The package holds the clips: they are made first.
add_dependencies(needlejump nj_audio_clips)
