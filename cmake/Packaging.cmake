# The Debian package: `cpack` in a build tree makes kelumi_<version>_<arch>.deb of what
# cmake/Install.cmake installs, under /usr, with the copyright and changelog Debian asks of every
# package. scripts/package.sh makes it from a Release tree of its own.
set(KELUMI_MAINTAINER "The Kelumi developers <developers@kelumi.org>" CACHE STRING
  "Maintainer named by the Debian package and its changelog")

set(kelumi_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelumi)
install(FILES ${kelumi_packaging_dir}/copyright DESTINATION ${kelumi_doc_dir})
configure_file(${kelumi_packaging_dir}/changelog ${kelumi_staged_dir}/changelog @ONLY)
kelumi_gzip(${kelumi_staged_dir}/changelog ${kelumi_staged_dir}/changelog.gz)
add_custom_target(kelumi_changelog ALL DEPENDS ${kelumi_staged_dir}/changelog.gz)
install(FILES ${kelumi_staged_dir}/changelog.gz DESTINATION ${kelumi_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelumi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KELUMI_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "music and painting for young children")
# The long description as the package shows it, in lines of fewer than 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kelumi lets young children play with the twelve notes of one octave. Each"
  "note has its own sound, colour and shape, and shows on a keyboard and on a"
  "staff as it is played, with the toolbar or the keys F1 to F12."
  "."
  "Children play notes freely and guess a note the program plays; listen to"
  "tunes, learn them key by key, and record and save their own; paint pictures"
  "by music, each note filling the next region in its colour, or by colour with"
  "a click; and print what they made.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELUMI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links decide what the package depends on (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
