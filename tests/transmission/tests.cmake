# Transmission on both engines (PostgreSQL when ./run test started a server);
# the order and file services are real local servers the tests start.
orva_area_tests(transmission LIBS transmission orders fitting platform engine ENV QT_QPA_PLATFORM=offscreen)
