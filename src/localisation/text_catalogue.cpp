/*
 * Finds an id's first catalogue entry at run time by scanning front to back.
 */
#include "localisation/text_catalogue.h"

namespace orva::localisation {

const TextEntry* findText(std::string_view id) {
    for (const auto& e : kTextCatalogue) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

}  // namespace orva::localisation
