# Builds DESTINO as a Firebird root of our own for the embedded engine: our firebird.conf (CONF) and, from the
# system's root (SISTEMA), the engine's files. Each entry is a link to the system's, except the character-set
# module, which the engine refuses to load through a link: that one is a hard link, or a copy where the file
# systems or the rights allow no link.
file(MAKE_DIRECTORY "${DESTINO}/intl")
file(COPY_FILE "${CONF}" "${DESTINO}/firebird.conf" ONLY_IF_DIFFERENT)
foreach(entrada plugins lib UDF firebird.msg plugins.conf databases.conf fbtrace.conf intl/fbintl.conf)
    if(EXISTS "${SISTEMA}/${entrada}" AND NOT IS_SYMLINK "${DESTINO}/${entrada}")
        file(CREATE_LINK "${SISTEMA}/${entrada}" "${DESTINO}/${entrada}" SYMBOLIC)
    endif()
endforeach()
file(REMOVE "${DESTINO}/intl/libfbintl.so")
file(CREATE_LINK "${SISTEMA}/intl/libfbintl.so" "${DESTINO}/intl/libfbintl.so" COPY_ON_ERROR)
