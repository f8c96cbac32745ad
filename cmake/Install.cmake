# What `cmake --install` lays out, under any prefix, in the way Debian places a program:
#   <libdir>/kelumi/kelumi             the program, with Sounds, Tunes and alsoft.conf beside it as
#                                      relative links into <datadir>/kelumi (the program and the
#                                      sound library find them from the program's real folder)
#   <bindir>/kelumi                    a relative link to the program
#   <datadir>/kelumi/                  Sounds/, Tunes/ and alsoft.conf, the same on every machine
#   <datadir>/applications/, metainfo/ the desktop entry and the software centre's description
#   <datadir>/icons/hicolor/<N>x<N>/apps/kelumi.png
#   <mandir>/man1/kelumi.1.gz
# The installed Tunes folder is read-only to its users, so their own tunes go to their data folder.
include(GNUInstallDirs)

# The id of the desktop entry and of the software centre's description, which names the entry.
set(KELUMI_APP_ID org.kelumi.Kelumi)
set(KELUMI_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/kelumi)
set(KELUMI_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kelumi)
set(kelumi_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(kelumi_staged_dir ${PROJECT_BINARY_DIR}/packaging)
# Installed folders a package manager would make 0755 whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The path from installed folder `from` to installed path `to` (each relative to the prefix or
# absolute). Between two places under the prefix it does not depend on the prefix, so the link
# stays right when the tree is installed elsewhere (as a package is staged before it is packed).
function(kelumi_relative_path out from to)
  foreach(dir from to)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
  endforeach()
  file(RELATIVE_PATH relative "${from}" "${to}")
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

# Installs a relative symbolic link named `name` into installed folder `dir`, pointing at
# installed path `target`. The link is made in the build tree and installed as a link.
function(kelumi_install_link dir name target)
  kelumi_relative_path(relative "${dir}" "${target}")
  set(link ${kelumi_staged_dir}/links/${dir}/${name})
  get_filename_component(link_dir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${link_dir})
  file(CREATE_LINK ${relative} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${dir})
endfunction()

# The program resolves every library function at start rather than at first call, so that the
# table of them can be made read-only before any of its own code runs.
target_link_options(kelumi PRIVATE LINKER:-z,relro LINKER:-z,now)
install(TARGETS kelumi RUNTIME DESTINATION ${KELUMI_PROGRAM_DIR})
kelumi_install_link(${CMAKE_INSTALL_BINDIR} kelumi ${KELUMI_PROGRAM_DIR}/kelumi)

set(media_dir ${PROJECT_SOURCE_DIR}/media)
install(DIRECTORY ${media_dir}/Sounds ${media_dir}/Tunes DESTINATION ${KELUMI_DATA_DIR})
install(FILES ${media_dir}/alsoft.conf DESTINATION ${KELUMI_DATA_DIR})
foreach(media Sounds Tunes alsoft.conf)
  kelumi_install_link(${KELUMI_PROGRAM_DIR} ${media} ${KELUMI_DATA_DIR}/${media})
endforeach()

install(FILES ${kelumi_packaging_dir}/${KELUMI_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kelumi_packaging_dir}/${KELUMI_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Every size drawn so far; a new size is picked up at the next configure.
file(GLOB_RECURSE icons RELATIVE ${PROJECT_SOURCE_DIR}/res/icon/hicolor
  ${PROJECT_SOURCE_DIR}/res/icon/hicolor/*.png)
foreach(icon IN LISTS icons)
  get_filename_component(icon_dir ${icon} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icon/hicolor/${icon}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${icon_dir})
endforeach()

# Manual pages and the package's changelog are installed compressed, as Debian wants them: with
# the most compression and no name or time stamp, so that every build makes the same bytes.
find_program(KELUMI_GZIP gzip REQUIRED)
function(kelumi_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${KELUMI_GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
kelumi_gzip(${kelumi_packaging_dir}/kelumi.1 ${kelumi_staged_dir}/kelumi.1.gz)
add_custom_target(kelumi_manual ALL DEPENDS ${kelumi_staged_dir}/kelumi.1.gz)
install(FILES ${kelumi_staged_dir}/kelumi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
