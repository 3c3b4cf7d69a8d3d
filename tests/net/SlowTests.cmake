# Read by CTest after the test_net list: a whole online game through the relay waits up to
# fifteen minutes for its end on a loaded machine, past CTest's default limit.
foreach(t IN LISTS test_net_TESTS)
  if(t MATCHES "^Relay/OnlineGame\\.")
    set_tests_properties("${t}" PROPERTIES TIMEOUT 1200)
  endif()
endforeach()
