# Installs the build tree into an empty prefix and checks that the program, its desktop entry, its
# AppStream metadata, its icon and its documents land where a desktop and Debian look for them,
# all tied together by the one application id. The French guide is the one document: the copyright
# file and the changelog are those of a distribution's package, which installs them itself. The
# PNG icons and the package itself are checked by scripts/check-package.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
set(id io.github.reglin.Reglin)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path bin/reglin
             share/applications/${id}.desktop
             share/metainfo/${id}.metainfo.xml
             share/icons/hicolor/scalable/apps/${id}.svg
             share/doc/reglin/LISEZMOI.txt.gz
             share/man/man1/reglin.1.gz
             share/man/fr/man1/reglin.1.gz)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND test -x "${PREFIX}/bin/reglin" RESULT_VARIABLE not_executable)
if(not_executable)
  message(FATAL_ERROR "bin/reglin is not executable")
endif()
file(GLOB docs RELATIVE "${PREFIX}/share/doc/reglin" "${PREFIX}/share/doc/reglin/*")
if(NOT docs STREQUAL "LISEZMOI.txt.gz")
  message(FATAL_ERROR "share/doc/reglin holds ${docs}, not the guide alone")
endif()
# The guide is gzip's at its highest level, with no name or time stored, so that every build
# gives the same bytes; the manual pages send the reader to it by this name.
execute_process(COMMAND gzip -cd "${PREFIX}/share/doc/reglin/LISEZMOI.txt.gz"
                OUTPUT_FILE "${PREFIX}/guide" RESULT_VARIABLE unzipped)
file(SHA256 "${PREFIX}/guide" got)
file(SHA256 "${CMAKE_CURRENT_LIST_DIR}/../../LISEZMOI.txt" want)
if(NOT unzipped EQUAL 0 OR NOT got STREQUAL want)
  message(FATAL_ERROR "share/doc/reglin/LISEZMOI.txt.gz is not LISEZMOI.txt, gzipped")
endif()
file(READ "${PREFIX}/share/doc/reglin/LISEZMOI.txt.gz" head LIMIT 10 HEX)
# Bytes 4 to 8 are gzip's flags and time stamp, byte 9 says how hard it compressed (2: best).
if(NOT head MATCHES "^1f8b0800000000000203$")
  message(FATAL_ERROR "LISEZMOI.txt.gz's header ${head} stores a name or a time, or is not -9")
endif()
# The window's own picture travels inside the program; the desktop finds the hicolor icons.
if(EXISTS "${PREFIX}/share/pixmaps")
  message(FATAL_ERROR "share/pixmaps is a legacy folder; the icons belong under hicolor")
endif()

file(STRINGS "${PREFIX}/share/applications/${id}.desktop" entry ENCODING UTF-8)
foreach(line "Name[fr]=Régression linéaire" "Exec=reglin" "Icon=${id}")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()

file(READ "${PREFIX}/share/metainfo/${id}.metainfo.xml" metainfo)
foreach(element "<id>${id}</id>" "<launchable type=\"desktop-id\">${id}.desktop</launchable>"
                "<binary>reglin</binary>" "<name xml:lang=\"fr\">Régression linéaire</name>")
  string(FIND "${metainfo}" "${element}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${element}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
