# Copies Sounds/, Tunes/ and alsoft.conf from SOURCE to DEST beside the program; file(COPY) skips
# files whose copy is already up to date.
foreach(dir Sounds Tunes)
  if(EXISTS ${SOURCE}/${dir})
    file(COPY ${SOURCE}/${dir} DESTINATION ${DEST})
  endif()
endforeach()
if(EXISTS ${SOURCE}/alsoft.conf)
  file(COPY ${SOURCE}/alsoft.conf DESTINATION ${DEST})
endif()
