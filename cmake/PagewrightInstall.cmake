# Installation: the libraries, the public headers, the command-line client (Examples/CMakeLists.txt), a
# CMake package (find_package(Pagewright) gives the target Pagewright::Pagewright) and a pkg-config file
# (pagewright). Installed binaries find their libraries through a RUNPATH relative to the installation.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PAGEWRIGHT_VERSION 0.1.0)
set(PAGEWRIGHT_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/pagewright)
# A client of a sanitized build loads sanitized libraries, so it needs the sanitizers' run-time too.
set(PAGEWRIGHT_CLIENT_LINK_OPTIONS "")
if(PAGEWRIGHT_SANITIZE)
  set(PAGEWRIGHT_CLIENT_LINK_OPTIONS "-fsanitize=address,undefined")
endif()

# What a client compiles and links against: the public interfaces and the object library. The library
# and the engine modules are loaded at run time (Pagewright::LoadModules), not linked.
add_library(pagewright_client INTERFACE)
# The same headers as an installed tree gives.
target_include_directories(pagewright_client INTERFACE ${PROJECT_SOURCE_DIR}/Inc ${PROJECT_SOURCE_DIR}/Host/Engine/include
                                                       ${PROJECT_SOURCE_DIR}/Host/FontSupport/include)
target_link_libraries(pagewright_client INTERFACE orv)
target_compile_features(pagewright_client INTERFACE cxx_std_20)
add_dependencies(pagewright_client pagewright orvengine)
add_library(Pagewright::Pagewright ALIAS pagewright_client)

set_target_properties(orv glossan orvengine pagewright PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS orv glossan orvengine orvfonts pagewright LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The interfaces of the engine's services that the published interfaces name (font files and factories, text
# rendering) come with them, and the font module's opening of font files, which the text path takes.
install(DIRECTORY Inc/ Host/Orv/include/ Host/Engine/include/ Host/FontSupport/include/
        DESTINATION ${PAGEWRIGHT_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Pagewright)
configure_package_config_file(cmake/PagewrightConfig.cmake.in ${PROJECT_BINARY_DIR}/PagewrightConfig.cmake
                              INSTALL_DESTINATION ${config_dir} PATH_VARS CMAKE_INSTALL_LIBDIR PAGEWRIGHT_INCLUDEDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PagewrightConfigVersion.cmake
                                 VERSION ${PAGEWRIGHT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PagewrightConfig.cmake ${PROJECT_BINARY_DIR}/PagewrightConfigVersion.cmake
        DESTINATION ${config_dir})

# The pkg-config file names its folders relative to its own, so an installation may be moved.
file(RELATIVE_PATH PAGEWRIGHT_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" PAGEWRIGHT_PC_PREFIX "${PAGEWRIGHT_PC_PREFIX}")
configure_file(cmake/pagewright.pc.in ${PROJECT_BINARY_DIR}/pagewright.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pagewright.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
