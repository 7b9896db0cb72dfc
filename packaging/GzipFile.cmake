# cmake -DINPUT=file -DOUTPUT=file.gz -P GzipFile.cmake
# gzip -9n: best compression, no file name or time in the header.
execute_process(COMMAND gzip -9n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip ${INPUT} failed: ${status}")
endif()
