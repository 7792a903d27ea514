# One static library per subsystem folder, named skarnel_<folder>, built from every source in it.
# Headers are included relative to the project root ("sensor/kivdevice.h") so that a reader
# sees which layer each include reaches into.
function(skarnel_add_module name)
    cmake_parse_arguments(M "" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(skarnel_${name} STATIC ${sources})
    target_include_directories(skarnel_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(skarnel_${name} PUBLIC ${M_LINKS})
    skarnel_warnings(skarnel_${name})
endfunction()
