#pragma once

// Shared by the tag tests and the tag fuzz targets: needs Qt Core only.

#include "core/RomTagView.h"

#include <QMap>
#include <QString>

/// Remembers what the tag display wrote to each label and box, by name.
class RecordingView : public RomTagView
{
public:
    QMap<QString, QString> shown;
    void setGameAutor(const QString &t) override { shown["GameAutor"] = t; }
    void setGameDate(const QString &t) override { shown["GameDate"] = t; }
    void setGameTitle(const QString &t) override { shown["GameTitle"] = t; }
    void setGameInfo(const QString &t) override { shown["GameInfo"] = t; }
    void setGameFormat(const QString &t) override { shown["GameFormat"] = t; }
    void setEditID3Company(const QString &t) override { shown["EditID3Company"] = t; }
    void setEditID3Title(const QString &t) override { shown["EditID3Title"] = t; }
    void setEditID3Info(const QString &t) override { shown["EditID3Info"] = t; }
};
