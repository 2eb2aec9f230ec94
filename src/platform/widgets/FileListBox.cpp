#include "platform/widgets/FileListBox.h"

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
    m_settingRow = true;
    m_view->setCurrentRow(i);
    m_settingRow = false;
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

// Files the directory listing leaves out without a word because their names are
// no valid text here; read from the system as bytes. Hidden ones stay out, as ever.
int countUndecodable(const QString &folder, const PatternMatcher &matches)
{
    int count = 0;
#ifdef Q_OS_UNIX
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return 0;
    while (const dirent *entry = readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        QStringDecoder decode(QStringDecoder::System, QStringDecoder::Flag::Stateless);
        const QString text = decode(name);
        if (!decode.hasError())
            continue;
        struct stat info;
        if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode) && matches(text))
            ++count;
    }
    closedir(dir);
#else
    Q_UNUSED(folder);
    Q_UNUSED(matches);
#endif
    return count;
}

} // namespace

bool FileListBox::matches(const QString &pattern, const QString &fileName)
{
    return PatternMatcher(pattern)(fileName);
}

void FileListBox::reload()
{
    QStringList names;
    // Hidden and system entries (sockets, devices, broken links) stay out.
    const QStringList files = QDir(m_path).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    const PatternMatcher matches(m_pattern);
    for (const QString &f : files) {
        if (matches(f))
            names << f;
    }
    // Case-blind order with a strict tie-break, so two boxes always agree.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    m_names = names;
    m_unlisted = countUndecodable(m_path, matches);
    m_index = -1;
    m_settingRow = true;
    m_view->clear();
    m_view->addItems(m_names);
    m_view->setCurrentRow(-1);
    m_settingRow = false;
}

void FileListBox::onUserRow(int row)
{
    if (m_settingRow || row == m_index)
        return;
    m_index = row;
    if (row >= 0)
        emit Click();
}
