#pragma once

// Stands in for the toolkit's option button, which takes a click anywhere on it.

#include <QRadioButton>

/// An option button that reacts to a click anywhere on its row, not only on
/// its mark and text.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit OptionButton(QWidget *parent = nullptr);

protected:
    bool hitButton(const QPoint &pos) const override;
};
