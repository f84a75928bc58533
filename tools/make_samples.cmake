# Writes every sample game of SAMPLES/seeds.txt ("<file> <seed>" a line, # comments)
# with the simulator SIMULATOR.
file(STRINGS ${SAMPLES}/seeds.txt lines)
foreach(line ${lines})
  if(line MATCHES "^([A-Za-z0-9_.-]+)[ \t]+([0-9]+)")
    execute_process(
      COMMAND ${SIMULATOR} --seed ${CMAKE_MATCH_2} --output ${SAMPLES}/${CMAKE_MATCH_1} --summary
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "could not write ${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
