#pragma once

#include <QString>

/// The tag last read for display.
struct ShownTag {
    QString RomTagCompany;
    QString RomTagDate;
    QString RomTagTitle;
    QString RomTagInfo;
    QString RomTagFormat; ///< kept when no system rule applies
    qint32 RomTagSize = 0;
    QString RomTagExt;
};

/// The tag to write next, filled by the window that asks for the write.
struct PendingTag {
    QString TagTitle;
    QString TagCompany;
    QString TagDate;
    QString TagInfo;
};
