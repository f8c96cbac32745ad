# kelumi_library(NAME <target> [DIRS <dir>...] [DEPS <target>...] [PRIVATE_DEPS <target>...])
# A static library of every .cpp (and .S) below the given folders, found anew at each build
# so that adding a file needs no edit here. PRIVATE_DEPS are linked but give their headers to this
# library alone: the platform libraries take Qt and OpenAL so, and a Qt or OpenAL include
# anywhere above them does not compile.
function(kelumi_library)
  cmake_parse_arguments(KL "" "NAME" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS KL_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.S)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${KL_NAME} STATIC ${sources})
    target_include_directories(${KL_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${KL_NAME} PUBLIC ${KL_DEPS} PRIVATE ${KL_PRIVATE_DEPS})
  else()
    add_library(${KL_NAME} INTERFACE)
    target_include_directories(${KL_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${KL_NAME} INTERFACE ${KL_DEPS} ${KL_PRIVATE_DEPS})
  endif()
endfunction()
