#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace swz {

// The languages of the system's user interface, most preferred first, as locale names
// ("de-DE", "fr", "C"): QLocale::system().uiLanguages(), or what a test set in their place.
QStringList systemUiLanguages();
// Replaces the system's languages for the process (nothing: the system's own again).
void setSystemUiLanguages(std::optional<QStringList> languages);

// The language a first start shows: of the language folder's languages (file names without
// ".lng"), the one named after the first of the system's languages that any of them is.
// A language file is named after its language in that language ("Deutsch", "Français").
// English when the first match is English, or when nothing matches (the C locale, no
// languages, a language that is not shipped).
QString languageForSystem(const QStringList &uiLanguages, const QStringList &languageNames);

} // namespace swz
