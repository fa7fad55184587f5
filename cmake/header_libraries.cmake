# The header-only libraries of the lunisol tool: CLI11 reads its command line
# (Debian libcli11-dev), nlohmann-json writes its JSON (Debian
# nlohmann-json3-dev). Both builds compile the same headers, so the Windows
# tool prints what the native one prints. The cross build may not search
# /usr/include as a whole (it holds the Linux C library's headers, which
# would shadow mingw-w64's), so the target lv_header_libraries gives an
# include folder of its own holding only these two packages' folders.
set(LV_HEADER_LIBRARY_DIR ${CMAKE_BINARY_DIR}/header-libraries)
set(LV_CLI11_HEADERS /usr/include/CLI)
set(LV_NLOHMANN_HEADERS /usr/include/nlohmann)

function(lv_link_header_folder package folder)
  if(NOT IS_DIRECTORY ${folder})
    message(FATAL_ERROR "${folder} is missing: install the Debian package ${package} (scripts/install-deps.sh build)")
  endif()
  get_filename_component(name ${folder} NAME)
  file(MAKE_DIRECTORY ${LV_HEADER_LIBRARY_DIR})
  file(CREATE_LINK ${folder} ${LV_HEADER_LIBRARY_DIR}/${name} SYMBOLIC)
endfunction()

lv_link_header_folder(libcli11-dev ${LV_CLI11_HEADERS})
lv_link_header_folder(nlohmann-json3-dev ${LV_NLOHMANN_HEADERS})

add_library(lv_header_libraries INTERFACE)
# SYSTEM: their own warnings are not ours to fix.
target_include_directories(lv_header_libraries SYSTEM INTERFACE ${LV_HEADER_LIBRARY_DIR})
