# The window is driven offscreen: clicks go through the real session. The
# order dialog and pages run on a real order database, the file transfer
# against the local test service of the transmission tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
orva_area_tests(ui LIBS ui transmission orders fitting platform engine Qt6::Test ENV QT_QPA_PLATFORM=offscreen)
if(TARGET ui_tests)
  target_sources(ui_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/transmission/test_order_service.cpp)
endif()
# FLUO runs the sample contour program.
if(TARGET ui_tests AND TARGET orva-contour)
  add_dependencies(ui_tests orva-contour)
endif()
