# Installs the build tree into an empty prefix and checks that the program, its desktop entry, its
# AppStream metadata, its icon and its documents land where a desktop and Debian look for them,
# all tied together by the one application id. The PNG icons and the package itself are checked
# by scripts/check-package.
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
             share/doc/reglin/copyright
             share/doc/reglin/changelog.gz
             share/doc/reglin/LISEZMOI.txt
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
