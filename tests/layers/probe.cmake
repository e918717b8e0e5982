# Builds one probe and passes only if it fails for the reason it was written
# for: the compiler cannot find the header the probe includes. Any other
# failure (a syntax error, a missing target) fails the test.
#   cmake -DBUILD_DIR=... -DTARGET=... -DHEADER=... -P probe.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled: ${HEADER} is within its reach")
endif()
string(REPLACE "." "\\." pattern "${HEADER}")
if(NOT "${out}${err}" MATCHES "${pattern}: No such file or directory|'${pattern}' file not found")
  message(FATAL_ERROR "${TARGET} failed, but not for want of ${HEADER}:\n${out}${err}")
endif()
