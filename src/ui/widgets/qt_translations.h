#pragma once

#include <QString>
#include <QStringList>

namespace swz {

// Qt's own texts (message-box buttons, file dialogs, context menus) in the language the user
// chose, so that a German window does not ask "Yes/No".

// The locale name of a language file's language ("Deutsch" is "de"): the language whose own
// name in its own language the file is named after, whatever the case. Empty for English and
// for a name no language has, whose Qt texts stay English.
QString qtLanguageCode(const QString &language);

// Where Qt's translations are looked for, first match wins: the translations folder beside the
// program (the Windows package ships them there), then Qt's own.
QStringList qtTranslationFolders(const QString &executableFolder);

// Replaces the Qt translations in use by those of the language (none for English). False when
// the language has a code but no folder holds Qt's texts for it; the texts then stay English.
bool applyQtTranslations(const QString &language, const QString &executableFolder);

} // namespace swz
