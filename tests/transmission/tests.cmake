# Transmission on both engines (PostgreSQL when ./run test started a server);
# the order and file services are real local servers the tests start.
orva_area_tests(transmission LIBS transmission orders fitting platform engine ENV QT_QPA_PLATFORM=offscreen)
# The command-line tests run the real orva program.
if(TARGET transmission_tests AND TARGET orva)
  add_dependencies(transmission_tests orva)
endif()
# The order path tests fit and order through the real orva-session.
if(TARGET transmission_tests AND TARGET orva-session)
  find_package(nlohmann_json 3 REQUIRED)
  add_dependencies(transmission_tests orva-session)
  target_link_libraries(transmission_tests PRIVATE nlohmann_json::nlohmann_json)
endif()
