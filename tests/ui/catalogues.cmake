# The catalogue check fails on each fault a translator or a new message brings, naming the
# row and what to do. Each case is a copy of po/en.po with one change.
foreach(var PYTHON SCRIPT CATALOGUE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "catalogues.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${CATALOGUE} po)

# case; the text replaced; its replacement; what the failure must say
set(cases
  "row missing|msgctxt \"CaptionMul\"|msgctxt \"NoSuchRowAnyMore\"|the row CaptionMul (\"{1}式を{2}倍すると\") is missing: run scripts/messages extract"
  "place lost|msgstr \"Multiply {1} by {2}\"|msgstr \"Multiply {1} by 2\"|the row CaptionMul has the places {1} where the Japanese has {1,2}"
  "not translated|msgstr \"Multiply {1} by {2}\"|msgstr \"\"|the row CaptionMul (\"{1}式を{2}倍すると\") has no translation"
  "fuzzy|msgctxt \"CaptionMul\"|#, fuzzy\nmsgctxt \"CaptionMul\"|the row CaptionMul is fuzzy")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 from)
  list(GET parts 2 to)
  list(GET parts 3 said)
  string(REPLACE "\\n" "\n" to "${to}")
  string(FIND "${po}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: po/en.po has no \"${from}\" to change")
  endif()
  string(REPLACE "${from}" "${to}" changed "${po}")
  string(REPLACE " " "_" file "${name}")
  file(WRITE ${WORK}/${file}.po "${changed}")
  execute_process(COMMAND ${PYTHON} ${SCRIPT} check ${WORK}/${file}.po
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  string(FIND "${err}" "${said}" found)
  if(status EQUAL 0 OR found EQUAL -1)
    message(FATAL_ERROR "${name}: exit ${status}, expected it to say \"${said}\":\n${err}")
  endif()
endforeach()
