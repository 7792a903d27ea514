# Memory faults must fail a run, so recovery is off: the first report aborts the process.
if(SKARNEL_SANITIZE)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${_san})
    add_link_options(-fsanitize=address,undefined)
    # Every test executable carries the instrumented libraries: with full debug information a
    # build tree grows to 17 GB. Line tables (and compressed debug sections) keep file:line in
    # every sanitizer report and backtrace at about half the size; the debug flavour keeps
    # everything for stepping through code.
    add_compile_options(-g1)
    add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# ThreadSanitizer cannot be combined with AddressSanitizer, so it is a build of its own. Only our
# code is instrumented: Debian's Qt is not, and a QMutex or Qt's atomics are invisible to it (it
# sees std::mutex, std::atomic, thread start and QThread::wait). Run it locally on the tests of
# code that shares data between threads; it is not part of CI.
option(SKARNEL_TSAN "Build with ThreadSanitizer in place of the other sanitizers" OFF)
if(SKARNEL_TSAN)
    if(SKARNEL_SANITIZE OR SKARNEL_FUZZ)
        message(FATAL_ERROR "SKARNEL_TSAN cannot be combined with SKARNEL_SANITIZE or SKARNEL_FUZZ")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Fuzz builds instrument every library for coverage; only the fuzz targets link the driver.
if(SKARNEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "SKARNEL_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Links the leak check (tests/support/leakcheck.cpp) into every executable under `dir`.
function(skarnel_link_leak_check dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE skarnel_leak_check)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder ${folders})
        skarnel_link_leak_check(${folder})
    endforeach()
endfunction()
