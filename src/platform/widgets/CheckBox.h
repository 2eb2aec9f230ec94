#pragma once

// Stands in for the toolkit's check box, which takes a click anywhere on it.

#include <QCheckBox>

/// A check box that reacts to a click anywhere on its row, not only on its
/// mark and text.
class CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBox(QWidget *parent = nullptr);

protected:
    bool hitButton(const QPoint &pos) const override;
};
