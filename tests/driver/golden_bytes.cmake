# The golden comparison must see every byte: a transcript whose expected file differs from
# it only by CR LF line ends, a CR doubled before the LF, or a NUL must fail, and the diff
# must show the byte. The unchanged file must pass, so a failure is the changed byte's.
foreach(var DRIVER SCRIPT EXPECTED DATA WORK GOLDEN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "golden_bytes.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${EXPECTED} lf)
string(REPLACE "\n" "\r\n" crlf "${lf}")
string(REPLACE "\n" "\r\r\n" crcrlf "${lf}")
file(WRITE ${WORK}/same.expected "${lf}")
file(WRITE ${WORK}/crlf.expected "${crlf}")
file(WRITE ${WORK}/crcrlf.expected "${crcrlf}")
# A NUL cannot live in a CMake string: printf writes it, cmake -E cat joins the parts.
execute_process(COMMAND printf "\\000" OUTPUT_FILE ${WORK}/nul.bin)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${EXPECTED} ${WORK}/nul.bin
  OUTPUT_FILE ${WORK}/nul.expected)

# case, whether it must pass, what its diff must show
foreach(case "same;0;-" "crlf;1;^M" "crcrlf;1;^M^M" "nul;1;^@")
  list(GET case 0 name)
  list(GET case 1 must_fail)
  list(GET case 2 shown)
  # Never rewrite: UPDATE_GOLDEN=1 ctest -R driver_golden runs this test too.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=UPDATE_GOLDEN
      ${CMAKE_COMMAND} -DDRIVER=${DRIVER} "-DRUNNER=${RUNNER}"
      -DSCRIPT=${SCRIPT} -DEXPECTED=${WORK}/${name}.expected -DDATA=${DATA}
      -DWORK=${WORK}/run-${name} -P ${GOLDEN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(must_fail)
    string(FIND "${out}" "${shown}" at)
    if(status EQUAL 0 OR NOT err MATCHES "transcript differs" OR at EQUAL -1)
      message(FATAL_ERROR "${name}: the comparison did not fail showing ${shown} "
        "(exit ${status}):\n${out}${err}")
    endif()
  elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the unchanged transcript failed (exit ${status}):\n${err}")
  endif()
endforeach()
