# Read by CTest after the test_play list: a game played from a joining machine through the relay
# may take minutes on a loaded machine.
foreach(t IN LISTS test_play_TESTS)
  if(t MATCHES "^JoinedSeat\\.")
    set_tests_properties("${t}" PROPERTIES TIMEOUT 900)
  endif()
endforeach()
