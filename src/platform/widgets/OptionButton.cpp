#include "platform/widgets/OptionButton.h"

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent)
{
}

// Qt takes only the mark and the text; the row the design gives is the button.
bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
