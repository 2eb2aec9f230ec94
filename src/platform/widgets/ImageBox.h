#pragma once

// A QWidget that paints one QImage, at natural size or stretched to fit.

#include <QImage>
#include <QWidget>

/// Shows one picture. Without stretch a new picture gives the control the
/// picture's natural size, and a smaller control shows the picture's top-left
/// part at natural scale; with stretch the picture is scaled to the control.
class ImageBox : public QWidget
{
    Q_OBJECT

public:
    explicit ImageBox(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);

    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};
