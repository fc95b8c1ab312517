# The order page on a real order store: the grid, its dialogs driven as the
# fitter would, the printed form and the send run against the local order
# service of the transmission tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
orva_area_tests(order_page LIBS ui transmission orders fitting platform engine Qt6::Test ENV QT_QPA_PLATFORM=offscreen)
if(TARGET order_page_tests)
  target_sources(order_page_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../transmission/test_order_service.cpp)
endif()
