# Installation for people who build their own designer: the runtime with its headers, the package
# module with its catalogues, the tools, and a package configuration for find_package(Kestrum).
include(CMakePackageConfigHelpers)

set(KESTRUM_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kestrum)
set(KESTRUM_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/kestrum)
set(KESTRUM_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/kestrum)

install(TARGETS vcl40 kestrum_loader EXPORT KestrumTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)
file(GLOB kestrum_public_headers ${PROJECT_SOURCE_DIR}/platform/include/*.h
  ${PROJECT_SOURCE_DIR}/loader/include/*.h)
install(FILES ${kestrum_public_headers} ${PROJECT_SOURCE_DIR}/include/Quorvel.h
  ${PROJECT_SOURCE_DIR}/include/QuorvelTokens.h
  DESTINATION ${KESTRUM_INSTALL_INCLUDEDIR} COMPONENT Development)

if(TARGET Kestrum)
  # The module finds the runtime it requires one folder up, wherever the tree is installed.
  set_target_properties(Kestrum PROPERTIES INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS Kestrum LIBRARY DESTINATION ${KESTRUM_INSTALL_MODULEDIR} COMPONENT Package)
  file(GLOB kestrum_installed_catalogues ${PROJECT_SOURCE_DIR}/package/catalogues/Kestrum.so.*)
  install(FILES ${kestrum_installed_catalogues} DESTINATION ${KESTRUM_INSTALL_MODULEDIR}
    COMPONENT Package)
endif()

if(TARGET kestrum-designer)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/forms/sample.json
    DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrum/forms COMPONENT Tools)
endif()

foreach(tool kestrum-eval kestrum-designer kestrum-studio)
  if(TARGET ${tool})
    set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
  endif()
endforeach()

install(EXPORT KestrumTargets NAMESPACE Kestrum:: DESTINATION ${KESTRUM_INSTALL_CMAKEDIR}
  COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KestrumConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KestrumConfig.cmake
  INSTALL_DESTINATION ${KESTRUM_INSTALL_CMAKEDIR}
  PATH_VARS KESTRUM_INSTALL_MODULEDIR KESTRUM_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KestrumConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KestrumConfig.cmake
  ${PROJECT_BINARY_DIR}/KestrumConfigVersion.cmake
  DESTINATION ${KESTRUM_INSTALL_CMAKEDIR} COMPONENT Development)
