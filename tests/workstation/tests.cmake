# orva-workstation run as a program: what it answers and what it leaves behind.
orva_area_tests(workstation LIBS platform)
if(TARGET workstation_tests AND TARGET orva-workstation)
  add_dependencies(workstation_tests orva-workstation)
  target_compile_definitions(workstation_tests PRIVATE ORVA_PROJECT_VERSION="${PROJECT_VERSION}")
endif()
