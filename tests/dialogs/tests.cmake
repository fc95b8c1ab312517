# The refraction dialogs, driven offscreen through their handlers.
find_package(Qt6 REQUIRED COMPONENTS Test)
orva_area_tests(dialogs LIBS ui orders fitting platform engine Qt6::Test ENV QT_QPA_PLATFORM=offscreen)
