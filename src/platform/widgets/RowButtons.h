#pragma once

// Stand in for the toolkit's check box and option button, which take a click
// anywhere on them.

#include <QCheckBox>
#include <QRadioButton>

/// A Qt button that reacts to a click anywhere on its row, not only on its
/// mark and text.
template <class Button> class WholeRowButton : public Button
{
public:
    using Button::Button;

protected:
    // Qt takes only the mark and the text; the row the design gives is the button.
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

using CheckBox = WholeRowButton<QCheckBox>;
using OptionButton = WholeRowButton<QRadioButton>;
