# The version stands once, in project(); every other place that shows it must agree: the Debian
# changelog's newest entry (the same version with the package's revision; its date also dates the
# Debian package's files), the metainfo's
# newest release, both manual pages as built, the Windows version resource and installer (which
# CMake fills in). The changelog's entry and the metainfo's release carry the same day, LICENSE
# and debian/copyright the project's copyright line and licence, and the metainfo the publisher
# as its developer.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DVERSION=... -DCOPYRIGHT=... -DPUBLISHER=...
#         -P versions.cmake
cmake_minimum_required(VERSION 3.25)
set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()
string(REPLACE "." "\\." version_re "${VERSION}")

file(STRINGS "${SOURCE_DIR}/debian/changelog" changelog ENCODING UTF-8)
list(GET changelog 0 first)
# The Debian version is the upstream one and a revision of the package's own: 1.0-1, 1.0-2...
if(NOT first MATCHES "^reglin \\(${version_re}-[0-9][0-9A-Za-z.+~]*\\) ")
  fail("debian/changelog begins with '${first}', not version ${VERSION}-REVISION")
endif()
# The trailer of the newest entry: " -- name <address>  Sat, 12 Dec 2026 12:00:00 +0000".
list(FILTER changelog INCLUDE REGEX "^ -- ")
list(GET changelog 0 trailer)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  string(REGEX REPLACE "^(.)$" "0\\1" month "${month}")
  string(REGEX REPLACE "^(.)$" "0\\1" day "${day}")
  set(changelog_date "${year}-${month}-${day}")
else()
  fail("debian/changelog: no date in '${trailer}'")
endif()

file(READ "${SOURCE_DIR}/packaging/io.github.reglin.Reglin.metainfo.xml" metainfo)
if(metainfo MATCHES "<release version=\"([^\"]*)\" date=\"([^\"]*)\"")
  set(release_date "${CMAKE_MATCH_2}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fail("the metainfo's newest release is ${CMAKE_MATCH_1}, not ${VERSION}")
  endif()
  if(NOT release_date STREQUAL changelog_date)
    fail("the metainfo's release is dated ${release_date}, the changelog's entry ${changelog_date}")
  endif()
else()
  fail("the metainfo has no dated release")
endif()
if(NOT metainfo MATCHES "<project_license>MIT</project_license>")
  fail("the metainfo's project_license is not MIT")
endif()
# The developer is the publisher, both in the element AppStream 1.0 reads and in the older one.
if(NOT metainfo MATCHES "<developer id=\"[^\"]+\">[ \n]*<name>${PUBLISHER}</name>"
   OR NOT metainfo MATCHES "<developer_name>${PUBLISHER}</developer_name>")
  fail("the metainfo does not name ${PUBLISHER} as its developer in both elements")
endif()

foreach(page reglin.1 fr/reglin.1)
  file(STRINGS "${BUILD_DIR}/packaging/${page}" th REGEX "^\\.TH ")
  if(NOT th MATCHES "^\\.TH REGLIN 1 ${release_date} \"reglin ${version_re}\" ")
    fail("the manual page ${page} says '${th}', not version ${VERSION} of ${release_date}")
  endif()
endforeach()

# The Windows program's version resource and the installer take the version and the copyright
# line from CMake; neither template may carry its own.
file(READ "${SOURCE_DIR}/win32/reglin.rc.in" rc)
foreach(line "FILEVERSION @REGLIN_RC_VERSION@" "PRODUCTVERSION @REGLIN_RC_VERSION@"
             "\"FileVersion\", \"@REGLIN_VERSION@\"" "\"ProductVersion\", \"@REGLIN_VERSION@\""
             "\"LegalCopyright\", \"@REGLIN_COPYRIGHT@\"")
  string(FIND "${rc}" "${line}" at)
  if(at EQUAL -1)
    fail("win32/reglin.rc.in lacks ${line}")
  endif()
endforeach()
file(READ "${SOURCE_DIR}/win32/reglin.wxs" wxs)
if(NOT wxs MATCHES "<Product [^>]*Version=\"\\$\\(var\\.Version\\)\"")
  fail("win32/reglin.wxs does not take the product's version from CMake")
endif()

file(STRINGS "${SOURCE_DIR}/LICENSE" licence)
if(NOT COPYRIGHT IN_LIST licence)
  fail("LICENSE does not carry the line '${COPYRIGHT}'")
endif()
# The Debian copyright file names the licence MIT and quotes LICENSE below its copyright line,
# each line indented by one blank and each empty line written as " .".
file(READ "${SOURCE_DIR}/LICENSE" licence_text)
string(FIND "${licence_text}" "${COPYRIGHT}\n\n" at)
string(LENGTH "${COPYRIGHT}\n\n" skip)
math(EXPR at "${at} + ${skip}")
string(SUBSTRING "${licence_text}" ${at} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
file(READ "${SOURCE_DIR}/debian/copyright" copyright_text)
string(FIND "${copyright_text}" "\nLicense: MIT\n${terms}\n" at)
if(at EQUAL -1)
  fail("debian/copyright does not quote LICENSE's terms under License: MIT")
endif()
file(STRINGS "${SOURCE_DIR}/debian/copyright" copyright)
if(NOT "License: MIT" IN_LIST copyright OR NOT "Copyright: ${COPYRIGHT}" IN_LIST copyright)
  fail("debian/copyright does not name '${COPYRIGHT}' under the MIT licence")
endif()

if(failures)
  message(FATAL_ERROR "${failures} place(s) disagree with version ${VERSION}")
endif()
