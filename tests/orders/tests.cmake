# Store tests run on SQLite always and on PostgreSQL when ./run test has
# started a throw-away server (ORVA_TEST_PG_* in the environment).
orva_area_tests(orders LIBS orders engine platform ENV QT_QPA_PLATFORM=offscreen)
# The command-line tests run the real orva program.
if(TARGET orders_tests AND TARGET orva)
  add_dependencies(orders_tests orva)
endif()
