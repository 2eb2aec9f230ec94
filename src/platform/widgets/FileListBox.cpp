#include "platform/widgets/FileListBox.h"

#include "core/ShownName.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

FileListBox::FileListBox(QWidget *parent) : QWidget(parent), m_view(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of text: measuring one lays out all of them.
    m_view->setUniformItemSizes(true);
    connect(m_view, &QListWidget::currentRowChanged, this, &FileListBox::onUserRow);
    connect(m_view, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

bool FileListBox::setPath(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    m_path = QDir::cleanPath(info.absoluteFilePath());
    reload();
    return true;
}

void FileListBox::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    if (!m_path.isEmpty())
        reload();
}

void FileListBox::refresh()
{
    if (!m_path.isEmpty())
        reload();
}

QString FileListBox::list(int i) const
{
    return i >= 0 && i < m_names.size() ? m_names.at(i) : QString();
}

bool FileListBox::setListIndex(int i)
{
    if (i < -1 || i >= m_names.size())
        return false;
    m_index = i;
    if (m_viewFilled) {
        m_settingRow = true;
        m_view->setCurrentRow(i);
        m_settingRow = false;
    }
    if (i >= 0)
        emit Click();
    return true;
}

QString FileListBox::filePath() const
{
    if (m_index < 0)
        return QString();
    return m_path.endsWith(u'/') ? m_path + fileName() : m_path + u'/' + fileName();
}

namespace
{

// A pattern turned into matchers once, not once per file: a big library
// would otherwise compile every wildcard ten thousand times.
class PatternMatcher
{
public:
    explicit PatternMatcher(const QString &pattern)
    {
        for (QString wildcard : pattern.split(u';', Qt::SkipEmptyParts)) {
            wildcard = wildcard.trimmed();
            // "*.*" is every file, with or without a dot, as on the platform it comes from.
            if (wildcard == u"*" || wildcard == u"*.*") {
                m_all = true;
            } else if (wildcard.startsWith(u"*.") &&
                       !wildcard.mid(1).contains(QRegularExpression(QStringLiteral("[*?\\[]")))) {
                m_suffixes << wildcard.mid(1);
            } else {
                m_expressions << QRegularExpression(QRegularExpression::wildcardToRegularExpression(wildcard),
                                                    QRegularExpression::CaseInsensitiveOption);
            }
        }
    }

    bool operator()(const QString &fileName) const
    {
        if (m_all)
            return true;
        for (const QString &suffix : m_suffixes)
            if (fileName.endsWith(suffix, Qt::CaseInsensitive))
                return true;
        for (const QRegularExpression &re : m_expressions)
            if (re.match(fileName).hasMatch())
                return true;
        return false;
    }

private:
    bool m_all = false;
    QStringList m_suffixes;
    QList<QRegularExpression> m_expressions;
};

// The folder's entries in one pass: the regular files (after following links)
// whose names match, and a count of those whose names are no valid text here
// and so cannot be listed. Hidden entries stay out, as ever; FIFOs, devices
// and links to them are never listed, so nothing ever opens one.
struct FolderListing {
    QStringList names;
    QList<QByteArray> unlisted;
};

FolderListing listFolder(const QString &folder, const PatternMatcher &matches)
{
    FolderListing out;
#ifdef Q_OS_UNIX
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return out;
    QStringDecoder decode(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    while (const dirent *entry = readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        decode.resetState();
        const QString text = decode(name);
        const bool undecodable = decode.hasError();
        if (!matches(text))
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            regular = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (!regular)
            continue;
        if (undecodable)
            out.unlisted << QByteArray(name.data(), name.size());
        else
            out.names << text;
    }
    closedir(dir);
#else
    const QDir d(folder);
    for (const QString &f : d.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (matches(f) && QFileInfo(d.filePath(f)).isFile())
            out.names << f;
#endif
    return out;
}

// Case-blind order with a strict tie-break, so two boxes always agree. The
// folded keys are made once, not once per comparison.
void sortNames(QStringList &names)
{
    QList<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString &n : names)
        keyed.emplaceBack(n.toCaseFolded(), std::move(n));
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype i = 0; i < keyed.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

} // namespace

bool FileListBox::matches(const QString &pattern, const QString &fileName)
{
    return PatternMatcher(pattern)(fileName);
}

void FileListBox::reload()
{
    FolderListing listing = listFolder(m_path, PatternMatcher(m_pattern));
    sortNames(listing.names);
    m_names = std::move(listing.names);
    m_unlisted = std::move(listing.unlisted);
    resetView();
}

void FileListBox::shareList(const FileListBox &other)
{
    m_path = other.m_path;
    m_pattern = other.m_pattern;
    m_names = other.m_names;
    m_unlisted = other.m_unlisted;
    resetView();
}

void FileListBox::resetView()
{
    m_index = -1;
    m_settingRow = true;
    m_view->clear();
    m_viewFilled = false;
    m_settingRow = false;
    if (isVisible())
        fillView();
}

void FileListBox::fillView()
{
    if (m_viewFilled)
        return;
    m_settingRow = true;
    // Shown escaped; the names that open the files stay as they are.
    for (const QString &name : std::as_const(m_names))
        m_view->addItem(ShownName::escaped(name));
    m_view->setCurrentRow(m_index);
    m_viewFilled = true;
    m_settingRow = false;
}

void FileListBox::showEvent(QShowEvent *event)
{
    fillView();
    QWidget::showEvent(event);
}

void FileListBox::onUserRow(int row)
{
    if (m_settingRow || row == m_index)
        return;
    m_index = row;
    if (row >= 0)
        emit Click();
}
