/*
 * Turns a language file into a Qt language code and installs the matching qtbase translator,
 * keeping at most one installed at a time in s_translator. codeFor prefers the code the file
 * states and falls back to one taken from its name. use removes the previous translator before it
 * loads the next.
 */
#include "platform/QtTranslations.h"

#include "core/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace QtTranslations
{

namespace
{

QTranslator *s_translator = nullptr;

QString codeFromName(const QString &langFile)
{
    static const QRegularExpression pattern(QStringLiteral("^lang_([a-z]{2,3})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(QFileInfo(langFile).completeBaseName());
    if (!m.hasMatch())
        return QString();
    const QString word = m.captured(1).toLower();
    // The shipped files are named by three-letter words of their own.
    if (word == u"esp" || word == u"spa")
        return QStringLiteral("es");
    if (word == u"cat")
        return QStringLiteral("ca");
    if (word == u"eng")
        return QStringLiteral("en");
    // Unknown three-letter words give no code: lang_de yields de, while lang_deu yields empty.
    return word.size() == 2 ? word : QString();
}

} // namespace

QString codeFor(const QString &langFile)
{
    if (langFile.isEmpty())
        return QString();
    const QString stated = IniFile::read(langFile, QStringLiteral("FileInfo"), QStringLiteral("qtcode")).trimmed();
    static const QRegularExpression codeShape(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2})?$"));
    // A stated value such as pt_BR passes; anything else, including an absent key, falls back to
    // the name.
    if (codeShape.match(stated).hasMatch())
        return stated;
    return codeFromName(langFile);
}

bool use(const QString &langFile)
{
    // Removed first, so an English or failed choice leaves Qt in English rather than in the old
    // language.
    if (s_translator) {
        QCoreApplication::removeTranslator(s_translator);
        delete s_translator;
        s_translator = nullptr;
    }
    const QString code = codeFor(langFile);
    if (code.isEmpty() || code.startsWith(u"en", Qt::CaseInsensitive))
        return false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    s_translator = translator;
    return true;
}

} // namespace QtTranslations
