/*
 * Checks the language files and every place that asks them for a text. The shipped .kxl files are
 * read byte by byte for CR LF line ends and Windows-1252 text, then parsed and compared both ways
 * against LangTable's sections and keys. The sources under src are scanned with findLangCalls for
 * LangText calls whose literal section and key must be in the table, and the JSON designs are
 * checked the same way for their captions. A make-lang.py check, a lookup through
 * Program::LangFilePath, and an ASCII-only rule for the sources complete the set.
 */
#include "LangTable.h"
#include "TestSupport.h"

#include "core/Codec.h"
#include "core/IniFile.h"
#include "core/Lang.h"
#include "core/Program.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{

// KESTRIX_SOURCE_DIR is pasted as a literal in front of the path, so the test reads the files in
// the source tree, not copies in the build folder.
const QString kLangDir = QStringLiteral(KESTRIX_SOURCE_DIR "/data/lang");

// One literal lookup found by findLangCalls; where holds "file:line" for the failure message.
struct LangCall {
    QString section;
    QString key;
    QString where;
};

// Literal lookups in a source text: LangText("X", "y"),
// also with the literals wrapped in QStringLiteral(...) or u"...".
QList<LangCall> findLangCalls(const QString &text, const QString &file)
{
    // Each quoted argument is captured up to its closing quote and may hold neither a quote nor a
    // backslash, so a literal with an escape is not matched.
    static const QRegularExpression call(
        QStringLiteral(R"re(\bLangText\s*\(\s*(?:QStringLiteral\s*\(\s*)?u?"([^"\\]*)"\s*\)?)re"
                       R"re(\s*,\s*(?:QStringLiteral\s*\(\s*)?u?"([^"\\]*)")re"));
    QList<LangCall> out;
    auto it = call.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // The line number is one plus the count of newlines before the match, so a call on the
        // third line gives "x.cpp:3".
        const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
        out.append({m.captured(1), m.captured(2), file + u':' + QString::number(line)});
    }
    return out;
}

} // namespace

class LangFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedFile_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("langname");
        QTest::newRow("Spanish") << "esp" << QString::fromUtf8("Español");
        QTest::newRow("Catalan") << "cat" << QString::fromUtf8("Català");
        QTest::newRow("English") << "eng"
                                 << "English";
    }

    void shippedFile()
    {
        QFETCH(QString, code);
        QFETCH(QString, langname);
        // Files are named lang_<code>.kxl, e.g. lang_esp.kxl.
        const QString path = kLangDir + "/lang_" + code + ".kxl";
        const QByteArray bytes = fileBytes(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path));

        // CR LF everywhere: no lone CR, no lone LF, ends with a line end.
        QVERIFY(bytes.endsWith("\r\n"));
        // Every CR must be followed by LF and every LF preceded by CR; the first byte can't be an
        // LF.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r')
                QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', qPrintable(QString("lone CR at %1").arg(i)));
            if (bytes[i] == '\n')
                QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(QString("lone LF at %1").arg(i)));
        }

        // Valid Windows-1252: the five unassigned bytes never occur, so the
        // text survives a round trip, and no UTF-8 slipped in.
        for (char c : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
            QVERIFY2(!bytes.contains(c), "byte unassigned in Windows-1252");
        // Decoding and encoding again must give the same bytes, with ok set, or some character has
        // no Windows-1252 form.
        const QString text = Codec::decode(bytes);
        bool ok = false;
        QCOMPARE(Codec::encode(text, &ok), bytes);
        QVERIFY(ok);
        // The failure message names the fault this check looks for.
        QVERIFY2(!text.contains(QString::fromUtf8("\xC3\x83")) && !text.contains(QString::fromUtf8("\xC3\x82")),
                 "UTF-8 bytes read as Windows-1252");
        QVERIFY(text.contains(langname));

        // Every key of the table has a text; nothing outside the table (a typo
        // in a key would otherwise hide behind an empty caption).
        const IniFile ini = IniFile::parse(bytes);
        // An empty table would make the loop below pass with nothing checked.
        QVERIFY(!LangTable::sections().isEmpty());
        for (const LangTable::Section &s : LangTable::sections()) {
            QVERIFY2(ini.hasSection(s.name), qPrintable(code + ": no section " + s.name));
            for (const QString &k : s.keys)
                QVERIFY2(!ini.value(s.name, k).isEmpty(), qPrintable(code + ": [" + s.name + "] " + k + " is empty"));
        }
        // Section names are compared in lower case, so "Globals" and "globals" count as the same
        // section twice.
        QStringList seen;
        for (const IniFile::Section &s : ini.sections()) {
            QVERIFY2(!seen.contains(s.name.toLower()), qPrintable("section twice: " + s.name));
            seen << s.name.toLower();
            for (const auto &[key, value] : s.entries)
                QVERIFY2(LangTable::contains(s.name, key),
                         qPrintable("not in scripts/lang/texts.txt: " + s.name + "/" + key));
        }
        // The FileInfo langname entry must equal the language's own name from the data table.
        QCOMPARE(ini.value("FileInfo", "langname"), langname);
    }

    void filesMatchTheirTable()
    {
        // Without python3 on the PATH the test is skipped, not failed.
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        QProcess p;
        p.start(python, {QStringLiteral(KESTRIX_SOURCE_DIR "/scripts/make-lang.py"), "--check"});
        // Waits up to 60 seconds; a non-zero exit fails with the script's standard error as the
        // message.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    void lookupThroughTheProgram()
    {
        TestHome home;
        // LangText reads whichever file LangFilePath names when it is called, so switching the
        // path switches the language within one test.
        Program::LangFilePath = home.path() + "/data/lang/lang_eng.kxl";
        QCOMPARE(LangText("globals", "nodisp"), QString("Not available"));
        // Section and key are matched without regard to case, as "Globals"/"NODISP" below also
        // show.
        QCOMPARE(LangText("Weblist", "weblisttitle"), LangText("WebList", "weblisttitle"));
        Program::LangFilePath = home.path() + "/data/lang/lang_esp.kxl";
        QCOMPARE(LangText("Globals", "NODISP"), QString("No disponible"));
    }

    void scannerFindsLiteralCalls()
    {
        const QString sample = QStringLiteral("a = LangText(\"MainMenu\", \"gamelist\");\n"
                                              "b = LangText(QStringLiteral(\"Globals\"), QStringLiteral(\"na\"));\n"
                                              "c = LangText( u\"ZIP\" ,u\"reading\");\n"
                                              "d = LangText(section, key);\n");
        const QList<LangCall> calls = findLangCalls(sample, "x.cpp");
        // The fourth line passes variables, so only three calls are found.
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls[1].section, QString("Globals"));
        QCOMPARE(calls[1].key, QString("na"));
        QCOMPARE(calls[2].where, QString("x.cpp:3"));
    }

    // A window asking for a key that the language files do not carry would
    // show an empty caption: catch it here.
    void everyLookupInTheSourcesIsInTheTable()
    {
        const QString root = QStringLiteral(KESTRIX_SOURCE_DIR "/src");
        QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        QStringList unknown;
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            // The path relative to src, without a leading slash, as shown in failure messages.
            const QString rel = path.mid(root.size() + 1);
            for (const LangCall &c : findLangCalls(QString::fromUtf8(fileBytes(path)), rel)) {
                if (!LangTable::contains(c.section, c.key))
                    unknown << c.where + ": " + c.section + "/" + c.key;
            }
        }
        // Guards against a wrong root, where no file would be scanned and the test would pass on
        // nothing.
        QVERIFY(files > 0);
        QVERIFY2(unknown.isEmpty(), qPrintable("keys missing from scripts/lang/texts.txt:\n" + unknown.join('\n')));
    }

    // A lookup through variables would escape the check above: only the
    // lookup itself and the designs' captions may pass on a section and key.
    void everyLookupInTheSourcesIsLiteral()
    {
        static const QRegularExpression anyCall(QStringLiteral(R"re(\bLangText\s*\()re"));
        const QString root = QStringLiteral(KESTRIX_SOURCE_DIR "/src");
        QDirIterator it(root, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        QStringList loose;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = path.mid(root.size() + 1);
            // These two files are left out because they pass a section and key on from variables.
            if (rel == u"core/Lang.cpp" || rel == u"forms/SkinForm.cpp")
                continue;
            const QString text = QString::fromUtf8(fileBytes(path));
            // Any LangText( that the literal pattern does not also match counts as a call through
            // variables.
            const qsizetype calls = text.count(anyCall);
            if (calls != findLangCalls(text, rel).size())
                loose << rel;
        }
        QVERIFY2(loose.isEmpty(), qPrintable("lookups without literal section and key in:\n" + loose.join('\n')));
    }

    // Non-ASCII texts are written as escaped UTF-8 (QString::fromUtf8("\\xC2\\xBB")),
    // so no editor or compiler setting can change them.
    void sourcesAreAscii()
    {
        const QString root = QStringLiteral(KESTRIX_SOURCE_DIR "/src");
        QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        QStringList found;
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = fileBytes(path);
            for (char c : bytes)
                if (uchar(c) >= 0x80) {
                    found << path.mid(root.size() + 1);
                    break;
                }
        }
        QVERIFY2(found.isEmpty(), qPrintable("raw non-ASCII bytes in:\n" + found.join('\n')));
    }

    void everyCaptionInTheDesignsIsInTheTable()
    {
        const QString root = QStringLiteral(KESTRIX_SOURCE_DIR "/res/designs");
        const QStringList files = QDir(root).entryList({"*.json"}, QDir::Files);
        QVERIFY(!files.isEmpty());
        QStringList unknown;
        for (const QString &f : files) {
            const QJsonObject design = QJsonDocument::fromJson(fileBytes(root + u'/' + f)).object();
            // The window's lang object is checked alongside each control's, named "window" in
            // messages.
            QList<QPair<QString, QJsonObject>> captions{
                {"window", design.value("window").toObject().value("lang").toObject()}};
            for (const QJsonValue &c : design.value("controls").toArray())
                captions.append({c.toObject().value("name").toString(), c.toObject().value("lang").toObject()});
            for (const auto &[name, lang] : captions) {
                if (lang.isEmpty())
                    continue;
                const QString section = lang.value("section").toString();
                // One key, several whose texts follow each other, or a list's column headings.
                const QJsonValue keys = lang.contains("columns") ? lang.value("columns") : lang.value("key");
                // A single key is wrapped in an array so one loop handles a key, a list of keys
                // and column headings.
                const QJsonArray list = keys.isArray() ? keys.toArray() : QJsonArray{keys};
                // An empty array is reported as a caption with no key.
                QVERIFY2(!list.isEmpty(), qPrintable(f + ": " + name + ": no key"));
                for (const QJsonValue &k : list)
                    if (!LangTable::contains(section, k.toString()))
                        unknown << f + ": " + name + ": " + section + "/" + k.toString();
            }
        }
        QVERIFY2(unknown.isEmpty(), qPrintable("captions missing from scripts/lang/texts.txt:\n" + unknown.join('\n')));
    }
};

KESTRIX_TEST_MAIN(LangFilesTest)
#include "tst_langfiles.moc"
