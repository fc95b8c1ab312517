#pragma once
// FillProps: puts a language file's texts into windows. Window F takes
// F.Caption as its title; each named component C of F takes F.C.Caption,
// F.C.Hint, F.C.Text, F.C.Items[i], F.C.Columns[i], F.C.Pages[i] and
// F.C.Pages[i].Button[j] (section F, keys in any case). Empty or missing
// values leave a text as it is; nothing is added or removed.

#include <QList>

#include "localisation/language_file.h"

class QWidget;

namespace orva::localisation {

// Marks each window as filled (windowFilled), so that it is not filled again
// over the texts it sets itself afterwards.
void FillProps(const QList<QWidget*>& windows, const LanguageFile& file);
bool windowFilled(const QWidget* window);

}  // namespace orva::localisation
