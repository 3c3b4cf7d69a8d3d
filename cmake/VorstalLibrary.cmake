# vorstal_library(NAME [SOURCES files...] [EXCLUDE files...] [PUBLIC deps...]):
# a static library of every .cpp in the calling folder (less EXCLUDE, plus SOURCES),
# or an interface library while the folder has no source yet.
function(vorstal_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;PUBLIC" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x ${ARG_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  list(APPEND srcs ${ARG_SOURCES})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

# vorstal_test_folder(FOLDER libs...): one GoogleTest executable of every .cpp in tests/FOLDER.
function(vorstal_test_folder folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    VORSTAL_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    VORSTAL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VORSTAL_RESOURCES_DIR="${VORSTAL_RESOURCES_DIR}"
    $<$<BOOL:${VORSTAL_SANITIZE}>:VORSTAL_SANITIZED=1>)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
