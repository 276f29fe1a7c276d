# Installs the built tree into a fresh prefix, builds the example host against it and runs it:
# the host must find the package through find_package(Kestrum) and edit through its editor. The
# installed designer, given nothing, must find the installed module and sample form.
foreach(var BUILD_DIR EXAMPLE_DIR WORK_DIR GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallCheck.cmake needs -D${var}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Failed (${result}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
# The components this host needs; the tools are not required for it.
foreach(component Runtime Development Package)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
endforeach()

run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Debug)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)

file(GLOB_RECURSE modules ${prefix}/*/kestrum/Kestrum.so)
file(GLOB_RECURSE catalogues ${prefix}/*/kestrum/Kestrum.so.de)
if(NOT modules OR NOT catalogues)
  message(FATAL_ERROR "The installed tree lacks the package module or its catalogue.")
endif()

run(${WORK_DIR}/build/minimal-host)
set(expected "Loaded Expression Property Editors\nEditor TIntegerExpressionProperty\nWidth = 52\n")
if(NOT run_output STREQUAL expected)
  message(FATAL_ERROR "The example host printed:\n${run_output}\ninstead of:\n${expected}")
endif()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component Tools)
run(${prefix}/bin/kestrum-designer -c packages -c "select Shape1" -c "set Opacity = 100 + 28")
foreach(expected "Expression Property Editors" "Opacity = 128")
  string(FIND "${run_output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The installed designer printed:\n${run_output}\nwithout '${expected}'.")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
