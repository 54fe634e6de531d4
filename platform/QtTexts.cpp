/*
 * Keeps at most one Qt translator installed, held in a function-local static so that each call can
 * uninstall and free the previous one before loading the catalogue for the new code.
 */
#include "QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace pf {

bool loadQtTranslations(std::string_view languageCode)
{
    static std::unique_ptr<QTranslator> loaded;
    // The old translator is removed before the new load is tried, so a failed call leaves Qt with
    // no translation installed at all.
    if (loaded) {
        QCoreApplication::removeTranslator(loaded.get());
        loaded.reset();
    }
    const QString code = languageCode.empty() ? QStringLiteral("de")
                                              : QString::fromUtf8(languageCode.data(),
                                                                  qsizetype(languageCode.size()));
    auto translator = std::make_unique<QTranslator>();
    // "qt_<code>" pulls in qtbase and the other modules' catalogues that are installed.
    if (!translator->load(QStringLiteral("qt_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    loaded = std::move(translator);
    return true;
}

} // namespace pf
