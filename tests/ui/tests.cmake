# The window is driven offscreen: clicks go through the real session.
find_package(Qt6 REQUIRED COMPONENTS Test)
orva_area_tests(ui LIBS ui fitting platform engine Qt6::Test ENV QT_QPA_PLATFORM=offscreen)
# FLUO runs the sample contour program.
if(TARGET ui_tests AND TARGET orva-contour)
  add_dependencies(ui_tests orva-contour)
endif()
