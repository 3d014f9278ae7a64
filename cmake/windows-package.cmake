# What the Windows program is shipped as: Reglin.exe with its version resource, the portable zip
# and the per-user installer (wixl, from Debian's msitools).

# The installer's upgrade code, the same for every version, so that a newer version replaces the
# one installed. Never change it: installs made with another one would stay beside the new one.
set(REGLIN_UPGRADE_CODE "2E6B264A-1985-469C-B4D1-6B0F5B764676")

set(REGLIN_ICO "${PROJECT_BINARY_DIR}/win32/reglin.ico")

# reglin_windows_program(TARGET VERSION DIR): Reglin.exe with the version resource of VERSION,
# written into DIR. The shipped program is the one of the project's version; the installer test
# builds another one, of a higher version, from the same sources.
function(reglin_windows_program target version dir)
  # The resource's numbers have four parts: 1.0 is 1,0,0,0.
  string(REPLACE "." ";" parts "${version}.0.0.0")
  list(SUBLIST parts 0 4 parts)
  list(JOIN parts "," REGLIN_RC_VERSION)
  set(REGLIN_VERSION "${version}")
  set(REGLIN_MANIFEST "${PROJECT_SOURCE_DIR}/win32/reglin.manifest")
  configure_file("${PROJECT_SOURCE_DIR}/win32/reglin.rc.in" "${dir}/reglin.rc" @ONLY)
  set_source_files_properties("${dir}/reglin.rc" PROPERTIES
    OBJECT_DEPENDS "${REGLIN_ICO};${REGLIN_MANIFEST}")
  add_executable(${target} WIN32 "${dir}/reglin.rc")
  target_link_libraries(${target} PRIVATE reglin_main win32)
  # wWinMain is the entry point. No link time in the PE header, so that the same sources give
  # the same bytes.
  target_link_options(${target} PRIVATE -municode -Wl,--no-insert-timestamp
                      $<$<CONFIG:Release>:-s>)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME Reglin RUNTIME_OUTPUT_DIRECTORY "${dir}")
  add_dependencies(${target} windows-icon)
endfunction()

# reglin_windows_installer(TARGET PROGRAM VERSION MSI): the installer MSI of VERSION around the
# Reglin.exe of the target PROGRAM and the files beside it, the list REGLIN_BESIDE_PROGRAM of
# win32/CMakeLists.txt (the zip's too). Each version has a product code of its own (the major
# upgrade needs it), derived from the upgrade code and the version, so that the same sources
# always give the same code.
function(reglin_windows_installer target program version msi)
  string(UUID product_code NAMESPACE "${REGLIN_UPGRADE_CODE}" NAME "${version}" TYPE SHA1 UPPER)
  # One component for each file beside the program; its id is made from the file's name.
  set(beside "${CMAKE_CURRENT_BINARY_DIR}/${target}-beside.wxs")
  set(components "")
  foreach(file IN LISTS REGLIN_BESIDE_PROGRAM)
    get_filename_component(name "${file}" NAME)
    string(MAKE_C_IDENTIFIER "Beside_${name}" id)
    string(APPEND components
      "    <Component Id=\"${id}\" Guid=\"*\">\n"
      "      <File Id=\"${id}\" Name=\"${name}\" Source=\"${name}\" KeyPath=\"yes\"/>\n"
      "    </Component>\n")
  endforeach()
  file(GENERATE OUTPUT "${beside}" CONTENT "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">
  <Fragment>
  <ComponentGroup Id=\"BesideProgram\" Directory=\"INSTALLDIR\">
${components}  </ComponentGroup>
  </Fragment>
</Wix>
")
  find_program(REGLIN_WIXL wixl REQUIRED)
  find_program(REGLIN_MSIBUILD msibuild REQUIRED)
  # wixl takes its files by name from the folder it runs in: they are gathered in one of the
  # installer's own.
  set(files "${CMAKE_CURRENT_BINARY_DIR}/${target}-files")
  # wixl writes the package's language as 1033 whatever the source says: French it is, set with
  # msibuild. cmake/build-msi.cmake keeps the bytes the same from build to build.
  set(wixl_args --arch x64 -D "Version=${version}" -D "ProductCode=${product_code}"
      -D "UpgradeCode=${REGLIN_UPGRADE_CODE}" -D "Manufacturer=${REGLIN_PUBLISHER}"
      "${PROJECT_SOURCE_DIR}/win32/reglin.wxs" "${beside}")
  add_custom_command(OUTPUT "${msi}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${files}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${files}"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:${program}>" "${REGLIN_ICO}"
            ${REGLIN_BESIDE_PROGRAM} "${files}"
    COMMAND "${CMAKE_COMMAND}" "-DMSI=${msi}" "-DFILES_DIR=${files}"
            "-DEPOCH_FILE=${PROJECT_BINARY_DIR}/source-date-epoch"
            "-DNAMESPACE=${REGLIN_UPGRADE_CODE}" "-DWIXL=${REGLIN_WIXL}"
            "-DMSIBUILD=${REGLIN_MSIBUILD}" "-DWIXL_ARGS=${wixl_args}"
            "-DSUBJECT=Régression linéaire ${version}" "-DAUTHOR=${REGLIN_PUBLISHER}"
            "-DTEMPLATE=x64;1036"
            -P "${PROJECT_SOURCE_DIR}/cmake/build-msi.cmake"
    DEPENDS ${program} "${PROJECT_SOURCE_DIR}/win32/reglin.wxs" "${beside}" "${REGLIN_ICO}"
            ${REGLIN_BESIDE_PROGRAM} "${PROJECT_BINARY_DIR}/source-date-epoch"
            "${PROJECT_SOURCE_DIR}/cmake/build-msi.cmake"
    COMMENT "Building the installer ${msi}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${msi}")
  add_dependencies(${target} windows-icon windows-beside)
endfunction()
