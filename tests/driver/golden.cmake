# Runs one scenario: copies the built data into a fresh folder (so a map.dat written by a
# solve never leaks into another run), runs the driver there and compares its transcript
# with the expected file. With UPDATE_GOLDEN=1 the expected file is rewritten instead.
foreach(var DRIVER SCRIPT EXPECTED DATA WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "golden.cmake needs -D${var}=...")
  endif()
  get_filename_component(${var} ${${var}} ABSOLUTE)
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data_files ques.dat usage.txt example1.txt example2.txt example3.txt example4.txt
    example5.txt example6.txt)
foreach(f ${data_files})
  if(EXISTS ${DATA}/${f})
    file(COPY ${DATA}/${f} DESTINATION ${WORK})
  endif()
endforeach()
# The language folders (en/ ...), for scenarios in another language.
file(GLOB language_folders LIST_DIRECTORIES true ${DATA}/*)
foreach(folder ${language_folders})
  if(IS_DIRECTORY ${folder} AND EXISTS ${folder}/usage.txt)
    file(COPY ${folder} DESTINATION ${WORK})
  endif()
endforeach()
if(NOT EXISTS ${WORK}/ques.dat)
  message(FATAL_ERROR "no ques.dat in ${DATA}: build the data first")
endif()
# A scenario may bring its own record file (CR LF lines; ASCII, so the same in code page 932).
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
if(EXISTS ${script_dir}/${name}.map.dat)
  file(READ ${script_dir}/${name}.map.dat records)
  string(REPLACE "\r\n" "\n" records "${records}")
  string(REPLACE "\n" "\r\n" records "${records}")
  file(WRITE ${WORK}/map.dat "${records}")
endif()

# A scenario may bring its own problem file instead of the shipped one (ASCII, CR LF alike).
if(EXISTS ${script_dir}/${name}.ques.dat)
  file(READ ${script_dir}/${name}.ques.dat problems)
  string(REPLACE "\r\n" "\n" problems "${problems}")
  string(REPLACE "\n" "\r\n" problems "${problems}")
  file(WRITE ${WORK}/ques.dat "${problems}")
endif()

# A scenario may give the driver further arguments, one a line (e.g. --dir and a folder).
set(extra_args)
if(EXISTS ${script_dir}/${name}.args)
  file(STRINGS ${script_dir}/${name}.args extra_args)
endif()

# The program folder is the current one, so transcripts name files alike on every machine.
# RUNNER runs the driver where it is not native (node, for the WebAssembly build).
# The transcript goes to a file as it is written: a variable would lose its CRs and NULs.
set(actual ${WORK}/actual.txt)
execute_process(COMMAND ${RUNNER} ${DRIVER} ${extra_args} ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${actual}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

if(NOT status MATCHES "^[0-9]+$")
  message(FATAL_ERROR "could not run ${DRIVER}: ${status}")
endif()

set(wanted_status 0)
file(STRINGS ${actual} script_errors REGEX "SCRIPT ERROR line")
if(script_errors)
  set(wanted_status 2)
endif()

if("$ENV{UPDATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE ${actual} ${EXPECTED})
  message(STATUS "rewrote ${EXPECTED}")
else()
  if(NOT EXISTS ${EXPECTED})
    message(FATAL_ERROR "no expected transcript ${EXPECTED} (UPDATE_GOLDEN=1 writes one)")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${actual}
    RESULT_VARIABLE differs)
  if(differs)
    # What a diff of the raw bytes would hide is shown: a CR as ^M, a NUL as ^@ (GNU sed);
    # the rest, Japanese included, reads as it is.
    foreach(side EXPECTED actual)
      execute_process(COMMAND sed "s/\\r/^M/g; s/\\x00/^@/g" ${${side}}
        OUTPUT_FILE ${WORK}/${side}.visible)
    endforeach()
    # Straight to the output: message() would fold the diff's lines.
    execute_process(COMMAND diff -u --label expected --label actual
      ${WORK}/EXPECTED.visible ${WORK}/actual.visible)
    message(FATAL_ERROR "transcript differs from ${EXPECTED}: the diff above shows a CR as ^M "
      "and a NUL as ^@")
  endif()
endif()
if(NOT status EQUAL wanted_status)
  message(FATAL_ERROR "mivalo-script exited with ${status}, expected ${wanted_status}\n${errors}")
endif()
