# Runs the driver on a script it cannot read (ARG: a missing file or a folder): it must say
# so on standard error and exit with 2, printing no transcript.
foreach(var DRIVER ARG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "unreadable_script.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(COMMAND ${RUNNER} ${DRIVER} ${ARG}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT err MATCHES "cannot read" OR NOT out STREQUAL "")
  message(FATAL_ERROR "mivalo-script ${ARG}: exit ${status}, stdout [${out}], stderr [${err}]")
endif()
