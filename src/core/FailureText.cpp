/*
 * Builds the user's messages for failed file reads and writes from FileError and RegularFile::Read
 * facts. Each message comes from the language file's Files section through LangText, and an
 * English text stands in where that key gives nothing. The reason inside a message prefers the
 * language file's words for a known kind, then the system's own text, then a short English phrase.
 */
#include "core/FailureText.h"

#include "core/Lang.h"
#include "core/ShownName.h"

#include <QDir>

namespace FailureText
{

namespace
{

// Gives empty for None and Other, and for any kind whose key the language file lacks, so that
// reason() falls back.
QString commonReason(FileError::Kind kind)
{
    using Kind = FileError::Kind;
    switch (kind) {
    case Kind::NoSpace:
        return LangText(QStringLiteral("Files"), QStringLiteral("errnospace"));
    case Kind::NoPermission:
        return LangText(QStringLiteral("Files"), QStringLiteral("errpermission"));
    case Kind::ReadOnly:
        return LangText(QStringLiteral("Files"), QStringLiteral("errreadonly"));
    case Kind::NotFound:
        return LangText(QStringLiteral("Files"), QStringLiteral("errnotfound"));
    case Kind::NameTooLong:
        return LangText(QStringLiteral("Files"), QStringLiteral("errnametoolong"));
    case Kind::InputOutput:
        return LangText(QStringLiteral("Files"), QStringLiteral("errio"));
    case Kind::NotRegular:
        return LangText(QStringLiteral("Files"), QStringLiteral("errnotregular"));
    case Kind::IsFolder:
        return LangText(QStringLiteral("Files"), QStringLiteral("errfolder"));
    case Kind::TooLarge:
        return LangText(QStringLiteral("Files"), QStringLiteral("errtoolarge"));
    case Kind::None:
    case Kind::Other:
        break;
    }
    return QString();
}

// Where the language file has no words and the system gave none.
QString englishReason(FileError::Kind kind)
{
    switch (kind) {
    case FileError::Kind::IsFolder:
        return QStringLiteral("it is a folder");
    case FileError::Kind::NotRegular:
        return QStringLiteral("not a regular file");
    case FileError::Kind::TooLarge:
        return QStringLiteral("it is too large");
    default:
        return QStringLiteral("unknown error");
    }
}

// Uses the largest unit that divides the size exactly: 2097152 gives "2 MB", 3072 gives "3 KB",
// and 1536 gives "1536 bytes".
QString sizeText(qint64 bytes)
{
    constexpr qint64 Mega = 1024 * 1024;
    if (bytes >= Mega && bytes % Mega == 0)
        return QStringLiteral("%1 MB").arg(bytes / Mega);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

QString reason(const FileError &error)
{
    const QString words = commonReason(error.kind);
    if (!words.isEmpty())
        return words;
    // A known kind with no language text still shows the system's text when there is one.
    // englishReason is used only when both are empty.
    return error.systemText.isEmpty() ? englishReason(error.kind) : error.systemText;
}

QString orEnglish(const QString &text, const char *english)
{
    return text.isEmpty() ? QLatin1String(english) : text;
}

QString writeFailed(const QString &path, const FileError &error)
{
    return orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("writefailed")),
                     "%1 could not be written (%2). The file was left as it was.")
        .arg(QDir::toNativeSeparators(path), reason(error));
}

QString readRefused(const QString &path, const RegularFile::Read &read, qint64 limit)
{
    using RegularFile::Refusal;
    // The path is escaped once and shown with native separators in every refusal message below.
    const QString shown = ShownName::escaped(QDir::toNativeSeparators(path));
    // None gives an empty message. Missing and Unreadable leave the switch and get the general
    // cannot-read text with the error's reason.
    switch (read.refusal) {
    case Refusal::None:
        return QString();
    case Refusal::NotRegular:
        return orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("notregular")),
                         "%1 is not a regular file (it is a folder, a device or a pipe).")
            .arg(shown);
    case Refusal::TooLarge:
        return orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("toolarge")),
                         "%1 is larger than %2, more than such a file ever holds; it was not read.")
            .arg(shown, sizeText(limit));
    case Refusal::Missing:
    case Refusal::Unreadable:
        break;
    }
    return orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("cantread")), "%1 cannot be read (%2).")
        .arg(shown, reason(read.error));
}

} // namespace FailureText
