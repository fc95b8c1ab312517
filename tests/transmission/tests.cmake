# Transmission on both engines (PostgreSQL when ./run test started a server);
# the order and file services are real local servers the tests start.
orva_area_tests(transmission LIBS transmission orders fitting platform engine ENV QT_QPA_PLATFORM=offscreen)
# The command-line tests run the real orva program.
if(TARGET transmission_tests AND TARGET orva)
  add_dependencies(transmission_tests orva)
endif()
