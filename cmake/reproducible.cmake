# The same commit gives the same bytes wherever and whenever it is built (`make release-check`).
# Release builds keep no trace of the folders they were built in: __FILE__ and the debug paths
# name files from the top of the source or build tree.
add_compile_options(
  "$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:CXX>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
  "$<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:CXX>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")

# The time written into archives: SOURCE_DATE_EPOCH when the caller sets it (`make release`
# sets the last commit's time), else the last commit's time, else the zip format's first day.
# Kept in a file that changes only with the value, so that archives are packed again when it
# changes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(REGLIN_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE REGLIN_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(NOT REGLIN_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(REGLIN_SOURCE_DATE_EPOCH 315532800)
  endif()
endif()
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/source-date-epoch"
     CONTENT "${REGLIN_SOURCE_DATE_EPOCH}\n")
