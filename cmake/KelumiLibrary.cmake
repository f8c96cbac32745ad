# kelumi_library(NAME <target> DIRS <dir>... [DEPS <target>...] [PRIVATE_DEPS <target>...])
# A static library of every .cpp (and .S) below the given folders, found anew at each build
# so that adding a file needs no edit here. PRIVATE_DEPS are linked but give their headers to this
# library alone: the platform libraries take Qt and OpenAL so, and a Qt or OpenAL include
# anywhere above them does not compile. A folder with no sources is a mistake in the tree (a
# moved or misnamed folder), so it stops the configure rather than making an empty library.
include(${CMAKE_CURRENT_LIST_DIR}/LibraryLinks.cmake)

function(kelumi_library)
  cmake_parse_arguments(KL "" "NAME" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT KL_DIRS)
    message(FATAL_ERROR "${KL_NAME}: kelumi_library needs the folders of its sources (DIRS)")
  endif()
  set(sources)
  foreach(dir IN LISTS KL_DIRS)
    get_filename_component(folder ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.S)
    if(NOT found)
      message(FATAL_ERROR "${KL_NAME}: no .cpp or .S file in ${folder}")
    endif()
    list(APPEND sources ${found})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    kelumi_library_folder(${KL_NAME} ${folder})
  endforeach()
  add_library(${KL_NAME} STATIC ${sources})
  target_include_directories(${KL_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${KL_NAME} PUBLIC ${KL_DEPS} PRIVATE ${KL_PRIVATE_DEPS})
endfunction()
