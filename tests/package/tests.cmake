# The Debian package as an administrator gets it: made by CPack from the
# programs already built (no second build), unpacked into a temporary root
# and started from there. Skipped only where dpkg-deb is missing.
if(TARGET orva AND TARGET orva-workstation)
  add_test(NAME package_contents_and_first_start
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(package_contents_and_first_start PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
