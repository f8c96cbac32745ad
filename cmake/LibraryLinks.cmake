# Each library's folder and the libraries of ours it links, written into the build tree as
# library-links.txt, one library a line: "<target> <folder> <linked target>...". The folder is
# relative to the source tree; a file belongs to the library of the longest folder that holds it
# (platform/framework/ is kelumi_framework's, say). scripts/check-links.py
# compares these links with the folders each library's files include from.

# kelumi_library_folder(<target> <folder>): <folder> (relative to the source tree) holds the
# sources and headers of <target>.
function(kelumi_library_folder target folder)
  set_property(GLOBAL APPEND PROPERTY KELUMI_LIBRARY_FOLDERS "${target}=${folder}")
endfunction()

# Called once every library is made and linked, so that links added after a library was made
# are counted too.
function(kelumi_write_library_links)
  get_property(entries GLOBAL PROPERTY KELUMI_LIBRARY_FOLDERS)
  set(lines "")
  foreach(entry IN LISTS entries)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 target)
    list(GET pair 1 folder)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
    list(FILTER links INCLUDE REGEX "^kelumi_")
    string(JOIN " " line ${target} ${folder} ${links})
    string(APPEND lines "${line}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/library-links.txt "${lines}")
endfunction()
