#pragma once

#include <QString>
#include <QStringList>

/// Runs a program with its arguments, each handed over as it is (no shell
/// ever parses them), and waits until it ends. Meanwhile windows keep painting
/// but no user input is handled. Returns false, at once, when the program
/// could not be started; the caller tells the user which program it tried.
bool ShellAndWait(const QString &program, const QStringList &arguments);
