/*
 * Installs Qt's own translation file for the language the user picked, which is given by its
 * native name. qtLanguageCode turns that name into a locale code and qtTranslationFolders lists
 * where to look. applyQtTranslations first removes the translator it installed before, then loads
 * "qtbase_<code>" from the first folder that holds it. The one installed translator lives in a
 * function-local static, so each call replaces the last.
 */
#include "ui/widgets/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace swz {

namespace {

// Owns the translator while it is installed, because QCoreApplication keeps only the pointer.
std::unique_ptr<QTranslator> &installedTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString qtLanguageCode(const QString &language)
{
    const QString wanted = language.trimmed();
    if (wanted.isEmpty())
        return {};
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const QLocale locale(static_cast<QLocale::Language>(l));
        if (locale.language() != static_cast<QLocale::Language>(l))
            continue; // a language without locale data falls back to C
        // Some names carry the country ("español de España"): the language's name leads.
        const QString native = locale.nativeLanguageName();
        // "Deutsch" matches exactly, and "español" matches "español de España" through the
        // trailing blank; "esp" alone matches nothing.
        if (native.compare(wanted, Qt::CaseInsensitive) != 0
            && !native.startsWith(wanted + u' ', Qt::CaseInsensitive))
            continue;
        // The empty code makes applyQtTranslations install nothing, so English needs no file.
        if (locale.language() == QLocale::English)
            return {};
        return QLocale::languageToCode(locale.language());
    }
    return {};
}

QStringList qtTranslationFolders(const QString &executableFolder)
{
    QStringList folders;
    if (!executableFolder.isEmpty())
        folders.append(QDir(executableFolder).filePath(QStringLiteral("translations")));
    folders.append(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return folders;
}

bool applyQtTranslations(const QString &language, const QString &executableFolder)
{
    std::unique_ptr<QTranslator> &installed = installedTranslator();
    // This runs before the lookup, so switching to English or to an unknown name drops the
    // previous language's Qt texts.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QString code = qtLanguageCode(language);
    if (code.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    for (const QString &folder : qtTranslationFolders(executableFolder)) {
        if (translator->load(QStringLiteral("qtbase_") + code, folder)) {
            QCoreApplication::installTranslator(translator.get());
            // The translator is kept only after a load succeeds; on failure it is destroyed and
            // none stays installed.
            installed = std::move(translator);
            return true;
        }
    }
    return false;
}

} // namespace swz
