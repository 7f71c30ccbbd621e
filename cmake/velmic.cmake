# velmic_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#   Builds every .cpp under the calling folder, at any depth (not its test/ or
#   bench/ folders), into a static library. Headers are included from the repository root.
# velmic_tests(<target> [DEPS <targets>...])
#   Builds the calling folder's test/*.cpp into one GoogleTest program and
#   registers it with CTest as a single test, so a run starts one process per
#   library rather than one per case.

function(velmic_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/test/")
  list(FILTER sources EXCLUDE REGEX "/bench/")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY VELMIC_LIBRARIES ${target})
endfunction()

function(velmic_tests target)
  if(NOT VELMIC_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    VELMIC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELMIC_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/test/data")
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
