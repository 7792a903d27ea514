# A QtTest executable tests/<subsystem>/<name>.cpp registered with CTest under a label
# (unit, device, gui or xvfb). An xvfb test runs on an X server of its own whose screen is SCREEN
# (default 1280x800): the whole program on a real display, window geometry on a given screen.
# Given several screens, it runs once on each: the first under its own name, the others as
# <name>_<screen>.
set(SKARNEL_LSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
set(SKARNEL_TSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/tsan.supp)

# The environment the test `name` runs in; `label` gui (or xvfb) asks for the slow unwinder.
function(skarnel_test_environment out name label)
    # Qt is built without frame pointers, so only the slow unwinder sees far enough to tell
    # the offscreen platform's own leaks (suppressed by library) from ours.
    set(asan "detect_leaks=1")
    if(label STREQUAL "gui" OR label STREQUAL "xvfb")
        string(APPEND asan ":fast_unwind_on_malloc=0")
    endif()
    set(platform offscreen)
    if(label STREQUAL "xvfb")
        set(platform xcb)
    endif()
    set(env
        "QT_QPA_PLATFORM=${platform}"
        "LSAN_OPTIONS=suppressions=${SKARNEL_LSAN_SUPPRESSIONS}:print_suppressions=0"
        "ASAN_OPTIONS=${asan}"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        "TSAN_OPTIONS=suppressions=${SKARNEL_TSAN_SUPPRESSIONS}:second_deadlock_stack=1"
        "SKARNEL_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots")
    # Each test gets a home of its own: settings written in test mode land under the home, and
    # tests of parallel build trees (or of one run at -j) must not read each other's files.
    set(home "${CMAKE_CURRENT_BINARY_DIR}/home/${name}")
    file(MAKE_DIRECTORY "${home}")
    list(APPEND env "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config"
         "XDG_DATA_HOME=${home}/.local/share" "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
    set(${out} "${env}" PARENT_SCOPE)
endfunction()

function(skarnel_add_test name)
    cmake_parse_arguments(T "" "LABEL;TIMEOUT" "LIBS;SOURCES;SCREEN" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    if(NOT T_TIMEOUT)
        # Generous: the longest device and report tests take minutes on a loaded machine;
        # the limit is only there to end a hang.
        set(T_TIMEOUT 900)
    endif()
    add_executable(${name} ${name}.cpp ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} skarnel_test_support Qt5::Test)
    skarnel_warnings(${name})
    set(tests ${name})
    if(T_LABEL STREQUAL "xvfb")
        if(NOT T_SCREEN)
            set(T_SCREEN 1280x800)
        endif()
        set(tests)
        foreach(screen ${T_SCREEN})
            if(tests)
                set(test ${name}_${screen})
            else()
                set(test ${name})
            endif()
            add_test(NAME ${test}
                COMMAND ${CMAKE_SOURCE_DIR}/tests/support/xvfb-test.sh ${screen} $<TARGET_FILE:${name}>)
            list(APPEND tests ${test})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    # Device tests start the emulator themselves; they find it through this variable.
    if(TARGET skarnel-emulator)
        add_dependencies(${name} skarnel-emulator)
    endif()
    foreach(test ${tests})
        skarnel_test_environment(env ${test} ${T_LABEL})
        if(TARGET skarnel-emulator)
            list(APPEND env "SKARNEL_EMULATOR=$<TARGET_FILE:skarnel-emulator>")
        endif()
        # QtTest's own watchdog (5 minutes) misses the end of a test function on a loaded
        # machine and then times the whole executable: it ends a long window test that is not
        # hung.
        list(APPEND env "QTEST_FUNCTION_TIMEOUT=${T_TIMEOUT}000")
        set_tests_properties(${test} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
    endforeach()
endfunction()
