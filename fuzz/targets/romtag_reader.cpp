// ROM.TAG reader: the display and the presence test agree with a plain reading of
// the last kilobyte (neither finds a tag in a file too short for the display), and a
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
    QByteArray company, title, date, info;
    qint64 kb = 0;
};

// The window's tag, read plainly: from 2048 bytes on, the display shows it and the
// presence test answers it.
Expected readPlainly(const QByteArray &file)
{
    Expected e;
    e.kb = file.size() / 1000;
    const WindowTag w = windowTag(file);
    if (w.at < 0)
        return e;
    e.tagged = true;
    e.company = w.fields.company;
    e.title = w.fields.title;
    e.date = w.fields.date;
    e.info = w.fields.info;
    e.kb = halfEven(w.fields.digits.toLongLong());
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

    const Expected e = readPlainly(file);
    FUZZ_CHECK(HasROMTag(path) == e.tagged, context);

    RecordingView v;
    ShowROMTag(path, v);
    checkShown(v, e, name, context);
    return 0;
}
