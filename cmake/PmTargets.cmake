# pm_library(name [LIBS ...]): a static library of every .cpp below the current folder except
# those of a ui/ subfolder, which is a library of its own; adding a source file needs no edit here.
function(pm_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/ui/")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# pm_test(name [LIBS ...] [BILDSCHIRM filter]): one GoogleTest program of every .cpp in the
# current folder. The tests that BILDSCHIRM matches run once more on every screen size of
# PM_TEST_BILDSCHIRME (offscreen screens from tests/CMakeLists.txt), named with "@" and the size.
function(pm_test name)
  cmake_parse_arguments(ARG "" "BILDSCHIRM" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE pmtestsupport ${ARG_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "${PM_TEST_ENV}")
  if(ARG_BILDSCHIRM)
    foreach(groesse ${PM_TEST_BILDSCHIRME})
      gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        TEST_FILTER ${ARG_BILDSCHIRM}
        TEST_SUFFIX "@${groesse}"
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        PROPERTIES ENVIRONMENT
          "QT_QPA_PLATFORM=offscreen:configfile=${PM_TEST_BILDSCHIRM_${groesse}}")
    endforeach()
  endif()
endfunction()
