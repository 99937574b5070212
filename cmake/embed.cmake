# Writes OUT, a C++ table of the files in FILES ("|"-separated) by their names without the
# extension: {"brace", R"~(<svg ...>)~"}, ... Run with cmake -P at build time.
foreach(var OUT FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "|" ";" files "${FILES}")
set(text "// Generated from ${FILES} by cmake/embed.cmake; do not edit.\n")
foreach(file ${files})
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} content)
  string(FIND "${content}" ")~\"" bad)
  if(NOT bad EQUAL -1)
    message(FATAL_ERROR "${file} holds the raw string's end: )~\"")
  endif()
  string(APPEND text "{\"${name}\", R\"~(${content})~\"},\n")
endforeach()
file(WRITE ${OUT}.new "${text}")
# Rewritten only when it changes, so that what includes it is not built again for nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
