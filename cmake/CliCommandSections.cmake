# Writes the COMMANDS section of ostrin-cli's manual page as a help2man include
# file: each command's own --help text, under the command's name.
# Usage: cmake -DCLI=<path of ostrin-cli> -DOUTPUT=<file> -P CliCommandSections.cmake

# The text as roff shows it as it is: backslashes escaped, and a line that
# begins with a period or an apostrophe kept from being read as a request.
function(roff_verbatim text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed")
endif()

# The commands are the indented lines that begin with a letter (options begin with "-").
string(REGEX MATCHALL "\n  [a-z][a-z-]*" names "${help}")

set(section "[COMMANDS]\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  execute_process(COMMAND "${CLI}" ${name} --help OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${CLI} ${name} --help failed")
  endif()
  roff_verbatim("${text}" text)
  string(APPEND section ".SS ${name}\n.nf\n${text}.fi\n")
endforeach()
file(WRITE "${OUTPUT}" "${section}")
