# The programs run as a user runs them: what they answer and what they leave behind.
orva_area_tests(workstation LIBS platform)
if(TARGET workstation_tests AND TARGET orva-workstation)
  add_dependencies(workstation_tests orva-workstation orva orva-calc orva-session orva-contour)
  target_compile_definitions(workstation_tests PRIVATE ORVA_PROJECT_VERSION="${PROJECT_VERSION}")
endif()
