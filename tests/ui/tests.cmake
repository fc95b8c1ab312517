# The window is driven offscreen: clicks go through the real session.
orva_area_tests(ui LIBS ui fitting platform engine ENV QT_QPA_PLATFORM=offscreen)
