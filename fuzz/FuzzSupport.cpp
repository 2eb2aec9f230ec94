/*
 * Helpers every fuzz target links: the application object is made once before any input, a failed
 * property check prints a report with control characters escaped and aborts, and the file helpers
 * work in one temporary folder per process, stopping the run on any read or write failure.
 */
#include "FuzzSupport.h"

#include "core/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Some core code asks the application for its folder; one is made before the first input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Static, so the one application object lives across every input of the run.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

namespace Fuzz
{

void fail(const char *condition, const char *file, int line, const QString &detail)
{
    // Control characters of the input would garble the report.
    QString shown;
    for (QChar c : detail) {
        if (c == u'\n' || c.isPrint())
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    std::fprintf(stderr, "\nPROPERTY VIOLATED at %s:%d: %s\n%s\n", file, line, condition, qPrintable(shown));
    std::abort();
}

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString scratchPath(const QString &name)
{
    // Made on the first call and shared by all later ones; its destructor removes it when the
    // process exits.
    static QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid(), dir.errorString());
    const QString path = dir.filePath(name);
    // Creates the parent folders, so a name such as "x.zip/game.gb" gets its subfolder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate), path + u' ' + f.errorString());
    FUZZ_CHECK(f.write(content) == content.size(), path + u' ' + f.errorString());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly), path + u' ' + f.errorString());
    return f.readAll();
}

void useLanguageFile()
{
    // Written once per process; later calls keep the path already set.
    if (!Program::LangFilePath.isEmpty())
        return;
    Program::LangFilePath = scratchPath(QStringLiteral("lang.kxl"));
    writeFile(Program::LangFilePath, "[globals]\r\nnodisp=" + NotAvailable.toLatin1() + "\r\nunknown=Unknown\r\n");
}

QString escaped(const QByteArray &bytes)
{
    QString out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The backslash is escaped too, so input text "\x41" reads as "\x5cx41" and cannot be
        // taken for a byte.
        if (b >= 0x20 && b < 0x7F && b != '\\')
            out += QChar(b);
        else
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QChar(u'0'));
    }
    return out;
}

} // namespace Fuzz
