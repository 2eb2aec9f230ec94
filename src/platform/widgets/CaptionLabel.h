#pragma once

// A QLabel that signals when its text changes and forwards its mouse events as signals.

#include <QLabel>

#include <optional>

/// A label whose caption change is an event, and whose fore colour is a
/// 0x00BBGGRR value like every colour of the window designs.
class CaptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    /// Sets the text and raises Change when it differs.
    void setCaption(const QString &caption);

    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 bgr);
    /// The fore colour while the label is disabled; the fore colour itself when never set.
    void setDisabledForeColor(quint32 bgr);

    /// A one-line caption wider than the label ends in "..." instead of being
    /// cut mid-letter; the whole caption shows as the tip. Caption() is unchanged.
    void setElided(bool on);
    /// A one-line caption wider than the label is drawn in a smaller size of
    /// its font, so that every character shows. Caption() is unchanged.
    void setFitted(bool on);

signals:
    void Change();
    void Click();
    void MouseDown(Qt::MouseButton button, QPoint position);
    void MouseMove(Qt::MouseButtons buttons, QPoint position);
    void MouseUp(Qt::MouseButton button, QPoint position);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    /// The caption as drawn when it is shortened, else empty.
    QString shortened() const;
    /// The font a fitted caption is drawn in when its own is too wide, else none.
    std::optional<QFont> narrowerFont() const;

    quint32 m_foreColor = 0;
    std::optional<quint32> m_disabledFore;
    bool m_elided = false;
    bool m_fitted = false;
    bool m_pressed = false;
};
