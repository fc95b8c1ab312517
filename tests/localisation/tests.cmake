orva_area_tests(localisation LIBS localisation platform)
