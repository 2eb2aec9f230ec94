#pragma once

#include <QString>

/// What ShowROMTag writes to: the main window's tag labels and edit boxes.
class RomTagView
{
public:
    virtual ~RomTagView() = default;

    /// Labels of the information tab.
    virtual void setGameAutor(const QString &text) = 0;
    virtual void setGameDate(const QString &text) = 0;
    virtual void setGameTitle(const QString &text) = 0;
    virtual void setGameInfo(const QString &text) = 0;
    virtual void setGameFormat(const QString &text) = 0;

    /// Edit boxes of the edit tab.
    virtual void setEditID3Company(const QString &text) = 0;
    virtual void setEditID3Title(const QString &text) = 0;
    virtual void setEditID3Info(const QString &text) = 0;
};
