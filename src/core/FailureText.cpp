#include "core/FailureText.h"

#include "core/Lang.h"

#include <QDir>

namespace FailureText
{

namespace
{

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
    default:
        return QStringLiteral("unknown error");
    }
}

} // namespace

QString reason(const FileError &error)
{
    const QString words = commonReason(error.kind);
    if (!words.isEmpty())
        return words;
    return error.systemText.isEmpty() ? englishReason(error.kind) : error.systemText;
}

QString writeFailed(const QString &path, const FileError &error)
{
    QString text = LangText(QStringLiteral("Files"), QStringLiteral("writefailed"));
    if (text.isEmpty())
        text = QStringLiteral("%1 could not be written (%2). The file was left as it was.");
    return text.arg(QDir::toNativeSeparators(path), reason(error));
}

} // namespace FailureText
