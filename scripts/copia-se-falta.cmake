# Copies ORIGEM to DESTINO unless DESTINO exists already.
if(NOT EXISTS "${DESTINO}")
    file(COPY_FILE "${ORIGEM}" "${DESTINO}")
endif()
