# The demo program is run as the fitter would run it, on real files.
orva_area_tests(demo LIBS engine)
if(TARGET demo_tests)
  add_dependencies(demo_tests orva-demo)
endif()
