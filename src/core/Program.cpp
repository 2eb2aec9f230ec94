/*
 * Builds the version and title texts from build-time numbers, and reads the three server roots
 * from the settings, each with a built-in default.
 */
#include "core/Program.h"

#include "core/Settings.h"

namespace Program
{

QString versionText()
{
    return QString::number(KESTRIX_VERSION_MAJOR) + u'.' + QString::number(KESTRIX_VERSION_MINOR);
}

QString titlePrefixText()
{
    return QStringLiteral("Kestrix ") + versionText() + QString::fromUtf8(" \xC2\xBB ");
}

static QString server(const char *key, const char *fallback)
{
    QString s = Settings::value(QString::fromLatin1(key), QString::fromLatin1(fallback));
    // Trailing slashes are chopped so callers can append paths that begin with '/', such as the
    // online database's server path.
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

QString productServer()
{
    return server("ProductServer", "http://www.kestrix.net");
}

QString makerServer()
{
    return server("MakerServer", "http://www.kestrix.net/maker");
}

QString searchServer()
{
    return server("SearchServer", "http://www.kestrix.net/search");
}

} // namespace Program
