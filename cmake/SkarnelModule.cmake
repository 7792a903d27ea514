# The test build links some 250 executables, about fifty of them with the whole main window:
# linked statically, each link took seconds and wrote the libraries again (140 MB a window test).
# There the libraries are shared objects, each linked once; the debug and release builds keep
# them static.
option(SKARNEL_SHARED_MODULES "Build the subsystem libraries as shared objects" OFF)
# Most of a library source's compile time goes into the Qt headers it includes. The test build
# compiles a folder's sources in batches that parse them once: a fifth of the processor time.
# The sources of a folder therefore never define two internal helpers of the same name.
option(SKARNEL_UNITY "Compile each library's sources in batches" OFF)

# One library per subsystem folder, named skarnel_<folder>, built from every source in it.
# Headers are included relative to the project root ("sensor/kivdevice.h") so that a reader
# sees which layer each include reaches into.
function(skarnel_add_module name)
    cmake_parse_arguments(M "" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    set(kind STATIC)
    if(SKARNEL_SHARED_MODULES)
        set(kind SHARED)
    endif()
    add_library(skarnel_${name} ${kind} ${sources})
    # Qt's targets ask for position-independent code already; neither that flag a second time nor
    # an export definition sets these objects apart from the static libraries' (and the compiler
    # cache's).
    set_target_properties(skarnel_${name} PROPERTIES DEFINE_SYMBOL "" POSITION_INDEPENDENT_CODE OFF)
    target_include_directories(skarnel_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(skarnel_${name} PUBLIC ${M_LINKS})
    skarnel_warnings(skarnel_${name})
    if(SKARNEL_UNITY)
        set_target_properties(skarnel_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()
