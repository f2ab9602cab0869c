/*
 * Chooses the language of the first start by matching the system's interface locales against the
 * names of the language files. A function-local static holds an optional replacement for the
 * system's list.
 */
#include "core/project/system_language.h"

#include <QLocale>

namespace swz {

namespace {

std::optional<QStringList> &languagesInPlace()
{
    static std::optional<QStringList> languages;
    return languages;
}

// Whether a language file's name is the language's own name for itself. Some names carry the
// country ("español de España"): the language's name leads.
bool namesLanguage(const QString &fileLanguage, QLocale::Language language)
{
    // For example, the native name "español de España" matches a file named "Español" through the
    // prefix followed by a blank.
    const QString native = QLocale(language).nativeLanguageName();
    return !native.isEmpty()
           && (native.compare(fileLanguage, Qt::CaseInsensitive) == 0
               || native.startsWith(fileLanguage + u' ', Qt::CaseInsensitive));
}

} // namespace

QStringList systemUiLanguages()
{
    if (languagesInPlace())
        return *languagesInPlace();
    return QLocale::system().uiLanguages();
}

void setSystemUiLanguages(std::optional<QStringList> languages)
{
    languagesInPlace() = std::move(languages);
}

QString languageForSystem(const QStringList &uiLanguages, const QStringList &languageNames)
{
    const QString english = QStringLiteral("English");
    for (const QString &name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        // Entries such as "C" are skipped, so the search goes on with the next preferred language.
        if (language == QLocale::C || language == QLocale::AnyLanguage)
            continue;
        // English wins at once, so ["en-US", "de-DE"] gives English even when a Deutsch file
        // exists.
        if (language == QLocale::English)
            return english;
        for (const QString &file : languageNames) {
            // The comparison uses the trimmed name, but the file name is returned as listed.
            if (namesLanguage(file.trimmed(), language))
                return file;
        }
    }
    return english;
}

} // namespace swz
