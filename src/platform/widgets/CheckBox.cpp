#include "platform/widgets/CheckBox.h"

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent)
{
}

// Qt takes only the mark and the text; the row the design gives is the box.
bool CheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
