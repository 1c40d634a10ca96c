# Copies the plain working-directory files (splash images, window icon)
# staged by the art tools into the game folder, when there are any.
if(IS_DIRECTORY "${FROM}")
  file(GLOB _files "${FROM}/*")
  if(_files)
    file(COPY ${_files} DESTINATION "${TO}")
  endif()
endif()
