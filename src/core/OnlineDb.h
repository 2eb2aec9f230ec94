#pragma once

#include "core/FileError.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

/// One entry of the online database: one line of the server file and of its
/// cache, seven fields separated by the section sign, in this order.
struct OLDBEntry {
    QString System; ///< "byn", "color" or "advance"; compared with case
    QString Game;
    QString Company;
    QString Date; ///< as the server wrote it
    QString Info;
    QString Kind; ///< upper-cased when read
    QString Author;

    bool operator==(const OLDBEntry &) const = default;
};

/// The line format, the cache file and the list filters of the online database.
namespace OnlineDb
{

/// The file the server publishes, and the cache of it in the program folder.
inline constexpr char ServerPath[] = "/online_db.txt";
inline constexpr char CacheName[] = "online_db.dat";
/// The most the cache may hold: twice the largest download that makes it.
inline constexpr qint64 MaxCacheBytes = 32 * 1024 * 1024;

/// The system codes, the keys of the list's icons.
inline constexpr char ClassicCode[] = "byn";
inline constexpr char ColorCode[] = "color";
inline constexpr char AdvanceCode[] = "advance";

/// Whether a download may replace the cache: it holds at least one entry, a line
/// that starts with a system code and a field end.
bool isUsableDownload(const QByteArray &body);

/// The bytes the cache holds for a download: the body as it came, then CR LF.
QByteArray cacheBytes(const QByteArray &body);

/// Replaces the cache file with a download, atomically. False when it could not be written;
/// the previous cache is then left as it was.
bool writeCache(const QString &path, const QByteArray &body, FileError *reason = nullptr);

/// The kind options, in the order of the window's option buttons.
enum class KindFilter { SystemOnly = 0, UserOnly = 1, All = 2 };

/// What the window's filter controls hold.
struct Filters {
    bool classic = true; ///< "byn"
    bool color = true;   ///< "color"
    bool advance = true; ///< "advance"
    QString game;        ///< the boxes' texts as typed
    QString company;
    QString age; ///< a number of days (one with a fraction matches no entry), else no age filter
    QString author;
    KindFilter kind = KindFilter::All;
};

/// The date an entry's date text stands for: day/month/year as the server writes it,
/// else the locale's short date format; invalid when it is neither.
QDate entryDate(QStringView text, const QLocale &locale, const QDate &today);

/// The fields of one line as views into its text, Kind as written.
struct OLDBEntryView {
    QStringView System, Game, Company, Date, Info, Kind, Author;
};

/// The filters prepared once for a run over many entries.
class EntryFilter
{
public:
    EntryFilter(const Filters &filters, const QDate &today, const QLocale &locale = QLocale());

    /// True when the entry passes the system, game, company, age, author and kind
    /// filters, tried in this order.
    bool passes(const OLDBEntryView &entry) const;
    bool passes(const OLDBEntry &entry) const;

private:
    bool systemPasses(QStringView system) const;
    bool agePasses(QStringView date) const;

    Filters m_filters;
    QString m_game;
    QString m_company;
    QString m_author;
    bool m_ageFilter = false;
    QDate m_target; ///< invalid where the day count names no day
    QDate m_today;
    QLocale m_locale;
    mutable QHash<QString, QDate> m_localeDates; // texts only the locale reads, parsed once
};

/// The entries that pass, in their order.
QList<OLDBEntry> filtered(const QList<OLDBEntry> &entries, const EntryFilter &filter);

/// True for the lines that hold no entry: "" and " ".
bool isSkipped(QStringView line);

/// The fields of one line in file order. Fields after the seventh are ignored;
/// missing ones stay empty.
OLDBEntryView splitView(QStringView line);
/// Same, as an entry of its own with Kind upper-cased.
OLDBEntry splitEntry(QStringView line);

/// Every entry of a file's bytes (Windows-1252; CR LF, lone CR or lone LF end a line),
/// skipped lines left out, in file order; with a filter, only those that pass it.
QList<OLDBEntry> parse(const QByteArray &bytes, const EntryFilter *filter = nullptr);

/// The entries of the cache file that pass the filter (all without one); nothing when
/// the file cannot be read, is no regular file or is larger than MaxCacheBytes.
std::optional<QList<OLDBEntry>> readCache(const QString &path, const EntryFilter *filter = nullptr);

/// The system name the details show for a code: "GameBoy ", "GameBoy Color " or
/// " GameBoy Advance"; empty for any other code.
QString systemName(const QString &code);

} // namespace OnlineDb
