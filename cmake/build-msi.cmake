# Builds one installer with wixl so that the same files give the same bytes (cmake/windows-package.cmake):
#   cmake -DMSI=... -DFILES_DIR=... -DEPOCH_FILE=... -DNAMESPACE=<uuid> -DWIXL=... -DMSIBUILD=...
#         -DWIXL_ARGS=<list> -DSUBJECT=... -DAUTHOR=... -DTEMPLATE=... -P build-msi.cmake
# The files in FILES_DIR, whose times go into the cabinet, are dated at the time in EPOCH_FILE
# (SOURCE_DATE_EPOCH), and wixl and msibuild run with their clock stopped at that time
# (faketime), for the summary's creation and save times. The package code, which Windows Installer
# wants different for every different package, is a name-based UUID of the package's own bytes,
# taken while the code is still zero; wixl would draw a random one.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${EPOCH_FILE}" epoch LIMIT_COUNT 1)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
string(TIMESTAMP stopped "%Y-%m-%d %H:%M:%S" UTC)
set(ENV{TZ} UTC)
set(clock faketime -f "${stopped}")

file(GLOB files "${FILES_DIR}/*")
execute_process(COMMAND touch -h -d "@${epoch}" ${files} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${clock} "${WIXL}" -o "${MSI}" ${WIXL_ARGS}
                WORKING_DIRECTORY "${FILES_DIR}" COMMAND_ERROR_IS_FATAL ANY)
# The template ("x64;1036") holds a semicolon: it stays one quoted argument.
macro(set_summary package_code)
  execute_process(COMMAND ${clock} "${MSIBUILD}" "${MSI}" -s "${SUBJECT}" "${AUTHOR}" "${TEMPLATE}"
                          "{${package_code}}" COMMAND_ERROR_IS_FATAL ANY)
endmacro()
set_summary(00000000-0000-0000-0000-000000000000)
file(SHA256 "${MSI}" digest)
string(UUID package_code NAMESPACE "${NAMESPACE}" NAME "${digest}" TYPE SHA1 UPPER)
set_summary(${package_code})
