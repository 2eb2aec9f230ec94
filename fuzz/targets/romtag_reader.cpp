// ROM.TAG reader: the presence test agrees with a plain search of the whole file
// for the marker, the display with a plain reading of the last kilobyte, and a
// file whose name says ZIP is shown as a ZIP whatever it holds.
//
// Input: a byte choosing the file name, a byte giving 16-byte units of filler
// before the rest (so that short inputs make files past the display's minimum),
// then the end of the file.

#include "FuzzSupport.h"
#include "RomTagFuzz.h"

#include "core/Codec.h"
#include "core/Program.h"
#include "core/RomTag.h"

#include <iterator>

namespace
{

using namespace TagBytes;

const char *const Names[] = {"game.gb",      "game.gbc", "game.gba", "game.zip",      "GAME.ZIP",
                             "game.Zip.gba", "game.bin", "game",     "x.zip/game.gb", "v1.2/game.cgb"};

// What a plain reading of the display window finds.
struct Expected {
    bool tagged = false;
    bool lengthTooLong = false; // digits beyond what a size can be: either display is right
    QByteArray company, title, date, info;
    qint64 kb = 0;
};

bool allDigits(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

Expected readPlainly(const QByteArray &file)
{
    Expected e;
    const qint64 size = file.size();
    e.kb = size / 1000;
    if (size < 2048)
        return e;
    const QByteArray window = file.mid(size - 1025, 1024);
    const qsizetype at = window.indexOf(Marker);
    if (at < 0)
        return e;
    QByteArray text = window.mid(at + Marker.size());
    const qsizetype next = text.indexOf(Marker);
    if (next >= 0)
        text.truncate(next);
    const QList<QByteArray> pieces = text.split('\xA7');
    const int shift = text.startsWith(Author) ? 1 : 0;
    if (pieces.size() < 5 + shift || !allDigits(pieces[4 + shift]))
        return e;
    const QByteArray digits = pieces[4 + shift];
    if (digits.size() > 12) {
        e.lengthTooLong = true;
        return e;
    }
    e.tagged = true;
    e.company = shift ? Author : pieces[0];
    e.title = pieces[1 + shift];
    e.date = pieces[2 + shift];
    e.info = pieces[3 + shift];
    e.kb = halfEven(digits.toLongLong());
    return e;
}

bool namedZip(const QString &name)
{
    const QString file = name.mid(name.lastIndexOf(u'/') + 1);
    const QStringList parts = file.split(u'.');
    return parts.size() > 1 && parts[1].compare(u"zip", Qt::CaseInsensitive) == 0;
}

void checkShown(const RecordingView &v, const Expected &e, const QString &name, const QString &context)
{
    const auto &s = v.shown;
    FUZZ_CHECK(s.size() == 8, context);
    const QString company = Codec::decode(e.company), title = Codec::decode(e.title);
    const QString date = Codec::decode(e.date), info = Codec::decode(e.info);
    FUZZ_CHECK(s["GameAutor"] == company && s["EditID3Company"] == company, context);
    FUZZ_CHECK(s["GameTitle"] == (e.tagged ? title : Fuzz::NotAvailable), context);
    FUZZ_CHECK(s["EditID3Title"] == title, context);
    FUZZ_CHECK(s["GameDate"] == date, context);
    FUZZ_CHECK(s["GameInfo"] == (e.tagged ? info : Fuzz::NotAvailable), context);
    FUZZ_CHECK(s["EditID3Info"] == info, context);

    const QString size = QStringLiteral(" [%1KB]").arg(e.kb);
    FUZZ_CHECK(s["GameFormat"].endsWith(size), context);
    FUZZ_CHECK(Program::Shown.RomTagSize == e.kb, context);
    if (namedZip(name)) {
        FUZZ_CHECK(s["GameFormat"] == QStringLiteral("Formato .ZIP") + size, context);
        FUZZ_CHECK(Program::Shown.RomTagExt == QStringLiteral(".zip"), context);
    }
    FUZZ_CHECK(Program::Shown.RomTagCompany == company && Program::Shown.RomTagTitle == title, context);
    FUZZ_CHECK(Program::Shown.RomTagDate == date && Program::Shown.RomTagInfo == info, context);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    Fuzz::useLanguageFile();
    const QString name = QString::fromLatin1(Names[data[0] % std::size(Names)]);
    const QByteArray file = QByteArray(data[1] * 16, '\xFF') + Fuzz::bytes(data + 2, size - 2);
    const QString path = Fuzz::scratchPath(name);
    Fuzz::writeFile(path, file);
    const QString context = name + u'\n' + Fuzz::escaped(file.right(1100));

    FUZZ_CHECK(HasROMTag(path) == file.contains(Marker), context);

    RecordingView v;
    ShowROMTag(path, v);
    const Expected e = readPlainly(file);
    // A length of more digits than any file size has (leading zeros counted) may be
    // taken for no number at all.
    const bool shownAsUntagged = v.shown["GameTitle"] == Fuzz::NotAvailable && v.shown["EditID3Title"].isEmpty();
    if (e.lengthTooLong && !shownAsUntagged)
        return 0;
    checkShown(v, e, name, context);
    return 0;
}
