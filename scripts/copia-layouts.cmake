# Copies each printout layout (*.fr3) of the folder ORIGEM into the folder DESTINO unless DESTINO has a file of
# that name already.
file(GLOB layouts "${ORIGEM}/*.fr3")
file(MAKE_DIRECTORY "${DESTINO}")
foreach(layout IN LISTS layouts)
    get_filename_component(nome "${layout}" NAME)
    if(NOT EXISTS "${DESTINO}/${nome}")
        file(COPY_FILE "${layout}" "${DESTINO}/${nome}")
        message(STATUS "${nome}: the shipped layout copied to ${DESTINO}")
    endif()
endforeach()
