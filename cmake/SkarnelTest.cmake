# A QtTest executable tests/<subsystem>/<name>.cpp registered with CTest under a label
# (unit, device, gui or xvfb). An xvfb test runs on an X server of its own whose screen is SCREEN
# (default 1280x800): the whole program on a real display, window geometry on a given screen.
# Given several screens, it runs once on each: the first under its own name, the others as
# <name>_<screen>.
option(SKARNEL_TEST_PCH "Compile the tests with a precompiled header" ON)

# How long each test took on two cores, in seconds (tests/durations.txt, "name seconds" a line).
# ctest starts the longest first, so that no long window test is left to run alone at the end
# of a run; a test not listed there is guessed from its kind.
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/durations.txt _durations REGEX "^[A-Za-z0-9_]+ [0-9.]+$")
foreach(_line ${_durations})
    string(REPLACE " " ";" _line ${_line})
    list(GET _line 0 _test)
    list(GET _line 1 _seconds)
    set(SKARNEL_DURATION_${_test} ${_seconds})
endforeach()

function(skarnel_test_cost out test label libs)
    if(DEFINED SKARNEL_DURATION_${test})
        set(cost ${SKARNEL_DURATION_${test}})
    elseif(label STREQUAL "xvfb")
        set(cost 200)
    elseif(label STREQUAL "gui" AND "skarnel_app" IN_LIST libs)
        # The whole main window.
        set(cost 100)
    elseif(label STREQUAL "unit")
        set(cost 2)
    else()
        set(cost 20)
    endif()
    set(${out} ${cost} PARENT_SCOPE)
endfunction()
set(SKARNEL_TSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/tsan.supp)

# The environment the test `name` runs in; `label` xvfb runs it on an X server of its own.
function(skarnel_test_environment out name label)
    # The fast unwinder, whatever a target's own defaults say: the leak check of the sanitized
    # build (tests/support/leakcheck.cpp) tells the libraries' leaks from ours without the slow
    # one, which made a window test three to five times slower. LeakSanitizer is given no
    # suppressions: the check applies tests/lsan.supp itself, to the library frames above ours.
    set(asan "detect_leaks=1:fast_unwind_on_malloc=1")
    set(platform offscreen)
    if(label STREQUAL "xvfb")
        set(platform xcb)
    endif()
    set(env
        "QT_QPA_PLATFORM=${platform}"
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

# Every test includes <QtTest>, which brings the whole of Qt Core: parsing it is most of a test's
# compile time, so it is parsed once for all of them. ccache runs the preprocessor again for
# every source that uses a precompiled header, which costs about what the header saves: these
# sources are compiled without it. The generated moc collections are mostly empty and would
# only pay for loading the header. A group of tests that include more in common may reuse the
# header of another target instead (skarnel_test_headers(test host)); it must include <QtTest>.
function(skarnel_test_headers target)
    set(host skarnel_test_support)
    if(ARGC GREATER 1)
        set(host ${ARGV1})
    endif()
    if(TARGET ${host} AND SKARNEL_TEST_PCH)
        set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${host})
        add_dependencies(${target} ${host})
        set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER "")
        get_target_property(dir ${target} BINARY_DIR)
        set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

# A test's class is in its own source, which includes the moc output. moc is run on that file
# alone: given the test's include paths it follows every include through the whole of Qt, which
# took seconds per test and changes nothing in what it writes for the class.
function(skarnel_moc_test name)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
    set(moc ${dir}/${name}.moc)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
    add_custom_command(OUTPUT ${moc}
        COMMAND Qt5::moc -o ${moc} ${source}
        DEPENDS ${source} Qt5::moc
        COMMENT "moc ${name}.cpp"
        VERBATIM)
    set_source_files_properties(${moc} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${source} PROPERTIES SKIP_AUTOMOC ON)
    target_sources(${name} PRIVATE ${moc})
    target_include_directories(${name} PRIVATE ${dir})
endfunction()

# Qt's automatic moc and uic stay on only for a target with another source that needs them.
function(skarnel_moc_only_where_needed target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source ${sources})
        if(source MATCHES "^\\$<" OR source MATCHES "\\.moc$" OR source STREQUAL "${target}.cpp")
            continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
        get_filename_component(stem ${source} NAME_WE)
        get_filename_component(folder ${source} DIRECTORY)
        foreach(file ${source} ${folder}/${stem}.h)
            if(EXISTS ${file})
                file(READ ${file} text)
                if(text MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
                    return()
                endif()
            endif()
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    file(GLOB forms ${dir}/*.ui)
    if(NOT forms)
        set_target_properties(${target} PROPERTIES AUTOUIC OFF)
    endif()
endfunction()

# A fixture source that several tests of a folder list (the window's fixture, the user settings
# file, ...) is compiled once for all of them rather than once per test. The tests' settings are
# final only at the end of the folder's CMakeLists.txt, so the sources are given out then: tests
# whose libraries, include directories, options and the definitions the source itself uses are
# the same share one compiled copy; any other test compiles its own. A test given its sources by
# skarnel_add_test may be given more here (a fixture of another folder's tests).
function(skarnel_share_test_sources name)
    if(CMAKE_VERSION VERSION_LESS 3.19)
        target_sources(${name} PRIVATE ${ARGN})
        return()
    endif()
    set(sources)
    foreach(source ${ARGN})
        get_filename_component(source ${source} ABSOLUTE)
        list(APPEND sources ${source})
    endforeach()
    set_property(TARGET ${name} APPEND PROPERTY SKARNEL_SHARED_SOURCES ${sources})
    get_property(tests DIRECTORY PROPERTY SKARNEL_TESTS_WITH_SOURCES)
    if(NOT tests)
        cmake_language(DEFER CALL skarnel_give_out_test_sources)
    endif()
    if(NOT name IN_LIST tests)
        set_property(DIRECTORY APPEND PROPERTY SKARNEL_TESTS_WITH_SOURCES ${name})
    endif()
endfunction()

# A setting of the test `target` that a fixture compiled for several tests takes over. Each test
# reads its own class's moc output from a folder of its own (skarnel_moc_test); no fixture
# includes it, and counted in, it made every test's settings differ, so that every test compiled
# every fixture again.
function(skarnel_shared_setting out target property)
    get_target_property(value ${target} ${property})
    if(property STREQUAL "INCLUDE_DIRECTORIES" AND value)
        get_target_property(dir ${target} BINARY_DIR)
        list(REMOVE_ITEM value ${dir}/${target}_moc)
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(skarnel_give_out_test_sources)
    # The folder's other tests (checks and build steps added by hand) are ordered by their
    # timings too.
    get_property(all_tests DIRECTORY PROPERTY TESTS)
    foreach(test ${all_tests})
        get_test_property(${test} COST cost)
        if(NOT cost AND DEFINED SKARNEL_DURATION_${test})
            set_tests_properties(${test} PROPERTIES COST ${SKARNEL_DURATION_${test}})
        endif()
    endforeach()
    get_property(tests DIRECTORY PROPERTY SKARNEL_TESTS_WITH_SOURCES)
    set(keys)
    foreach(test ${tests})
        get_property(sources TARGET ${test} PROPERTY SKARNEL_SHARED_SOURCES)
        foreach(source ${sources})
            file(READ ${source} text)
            set(used)
            get_target_property(definitions ${test} COMPILE_DEFINITIONS)
            if(NOT definitions)
                set(definitions)
            endif()
            foreach(definition ${definitions})
                string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" macro "${definition}")
                if(NOT macro OR text MATCHES "[^A-Za-z0-9_]${macro}[^A-Za-z0-9_]")
                    list(APPEND used "${definition}")
                endif()
            endforeach()
            set(settings "${source}|${used}")
            foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_OPTIONS)
                skarnel_shared_setting(value ${test} ${property})
                string(APPEND settings "|${value}")
            endforeach()
            string(MD5 key "${settings}")
            if(NOT key IN_LIST keys)
                list(APPEND keys ${key})
                set(source_${key} ${source})
                set(definitions_${key} "${used}")
                set(users_${key})
            endif()
            list(APPEND users_${key} ${test})
        endforeach()
    endforeach()
    foreach(test ${tests})
        skarnel_moc_only_where_needed(${test})
    endforeach()
    foreach(key ${keys})
        list(GET users_${key} 0 first)
        list(LENGTH users_${key} count)
        if(count EQUAL 1)
            target_sources(${first} PRIVATE ${source_${key}})
            continue()
        endif()
        get_filename_component(stem ${source_${key}} NAME_WE)
        string(SUBSTRING ${key} 0 8 short)
        set(library fixture_${stem}_${short})
        add_library(${library} OBJECT ${source_${key}})
        foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_OPTIONS)
            skarnel_shared_setting(value ${first} ${property})
            if(value)
                set_property(TARGET ${library} PROPERTY ${property} "${value}")
            endif()
        endforeach()
        set_property(TARGET ${library} PROPERTY COMPILE_DEFINITIONS "${definitions_${key}}")
        skarnel_test_headers(${library})
        skarnel_moc_only_where_needed(${library})
        # What the tests wait for (the window's generated form, for one) the fixture waits for.
        foreach(test ${users_${key}})
            get_target_property(dependencies ${test} MANUALLY_ADDED_DEPENDENCIES)
            if(dependencies)
                add_dependencies(${library} ${dependencies})
            endif()
            target_sources(${test} PRIVATE $<TARGET_OBJECTS:${library}>)
        endforeach()
    endforeach()
endfunction()

function(skarnel_add_test name)
    cmake_parse_arguments(T "" "LABEL;TIMEOUT" "LIBS;SOURCES;SCREEN" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    if(NOT T_TIMEOUT)
        # Generous: the longest device and report tests take minutes on a loaded machine, and
        # the longest window tests ten or more on two loaded cores; the limit is only there to
        # end a hang.
        set(T_TIMEOUT 900)
        if(T_LABEL STREQUAL "xvfb" OR (T_LABEL STREQUAL "gui" AND "skarnel_app" IN_LIST T_LIBS))
            set(T_TIMEOUT 2400)
        endif()
    endif()
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} skarnel_test_support Qt5::Test)
    # A report printed, a beep sounded and a script run the program's way load their libraries
    # from the build.
    add_dependencies(${name} skarnel_webprint skarnel_beepsound skarnel_scripting)
    skarnel_warnings(${name})
    skarnel_test_headers(${name})
    skarnel_moc_test(${name})
    skarnel_share_test_sources(${name} ${T_SOURCES})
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
        skarnel_test_cost(cost ${test} ${T_LABEL} "${T_LIBS}")
        set_tests_properties(${test} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}"
            COST ${cost})
    endforeach()
endfunction()
