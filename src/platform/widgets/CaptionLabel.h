#pragma once

// Stands in for the toolkit's label control, with its Change and mouse events.

#include <QLabel>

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

signals:
    void Change();
    void Click();
    void MouseDown(Qt::MouseButton button, QPoint position);
    void MouseMove(Qt::MouseButtons buttons, QPoint position);
    void MouseUp(Qt::MouseButton button, QPoint position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    quint32 m_foreColor = 0;
    bool m_pressed = false;
};
