# The window on a screen of a given size: the offscreen platform is given the
# screen of a small laptop and of a common office monitor, and the test walks
# every page and dialog on each.
find_package(Qt6 REQUIRED COMPONENTS Test)
file(GLOB screen_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(screen_tests ${screen_srcs})
target_link_libraries(screen_tests PRIVATE ui orders fitting platform engine Qt6::Test GTest::gtest orva_warnings)
target_compile_definitions(screen_tests PRIVATE
  ORVA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
  ORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
foreach(size 1280x800 1366x768)
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 w)
  list(GET wh 1 h)
  set(config ${CMAKE_CURRENT_BINARY_DIR}/screen-${size}.json)
  file(WRITE ${config} "{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":${w},\"height\":${h},\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}\n")
  add_test(NAME screen_fit_${size} COMMAND screen_tests)
  set_tests_properties(screen_fit_${size} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${config}")
endforeach()
