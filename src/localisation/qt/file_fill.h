#pragma once
// FileFill: writes the template language file <language>.HLD into the
// translator's language folder: every text of the given windows under its
// key (see fill_props.h) and every message of the text catalogue in section
// "RESSOURCE", its lines joined by "*|*". Keys already in the file are
// overwritten, all other lines kept. Components whose names begin with
// "out" hold program output and are left out.

#include <QList>
#include <string>
#include <string_view>

#include "localisation/translator.h"

class QWidget;

namespace orva::localisation {

bool FileFill(const Translator& translator, std::string_view language, const QList<QWidget*>& windows,
              std::string* error = nullptr);

}  // namespace orva::localisation
