#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class PropertyBag;
class QLabel;

/// Caption in white over a two-pixel drop shadow on a slate background,
/// built from three stacked labels.
class KXLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    static constexpr quint32 HoverBackColor = 0xB09A93;
    static constexpr quint32 RestBackColor = 0x4A3933;

    explicit KXLabel(QWidget *parent = nullptr);

    /// A control as a window design stores it: design look, then the stored properties.
    static KXLabel *create(QWidget *parent, const PropertyBag &bag);

    bool Enabled() const { return m_Enabled; }
    void setEnabledProperty(bool value);
    QFont Font() const { return m_Font; }
    void setFontProperty(const QFont &value);
    short Appearance() const { return m_Appearance; }
    void setAppearance(short value);
    void Refresh() {}
    QString Caption() const;
    void setCaption(const QString &value);
    quint32 BackColor() const { return m_BackColor; }
    void setBackColor(quint32 value);
    short BackStyle() const { return m_BackStyle; }
    void setBackStyle(short value);
    short BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(short value);
    quint32 ForeColor() const { return m_ForeColor; }
    void setForeColor(quint32 value);

    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

signals:
    void Click();
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    /// The container's change notice, under the property's name.
    void PropertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Label1_Change();
    void Label1_MouseMove(const QMouseEvent *event);
    void Label3_Click();
    void Label3_MouseMove(const QMouseEvent *event);
    void UserControl_Resize();
    void UserControl_MouseMove(const QMouseEvent *event);
    void showHover(float x, float y);
    int borderWidth() const;
    void placeLabels();
    void applyColours();
    QFont ambientFont() const;

    // The user control's own surface, inside the border; the labels live on it.
    QWidget *m_Surface;
    QLabel *m_Label1;
    QLabel *m_Label2;
    QLabel *m_Label3;
    bool m_Label3Pressed = false;

    bool m_Enabled = false;
    QFont m_Font;
    short m_Appearance = 0;
    quint32 m_BackColor = RestBackColor;
    short m_BackStyle = 1;
    short m_BorderStyle = 0;
    quint32 m_ForeColor = 0xFFFFFF;
};
