# The update server in these tests is a small HTTP server on 127.0.0.1 that
# the test itself starts; dialogs are driven on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
orva_area_tests(about LIBS about Qt6::Test ENV QT_QPA_PLATFORM=offscreen)
