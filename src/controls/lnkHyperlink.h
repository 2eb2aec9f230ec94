#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class PropertyBag;
class QLabel;

/// One line of text that behaves as a web link: hover colour and hand
/// pointer, and a click that hands the address to the program's opener.
class lnkHyperlink : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString URL READ URL WRITE setURL)

public:
    explicit lnkHyperlink(QWidget *parent = nullptr);

    /// A control as a window design stores it: design look, then the stored properties.
    static lnkHyperlink *create(QWidget *parent, const PropertyBag &bag);

    void Refresh();
    /// Clicks from code, exactly as the user would; works while not Enabled.
    void UserClick();

    quint32 HoverColour() const { return m_HoverColour; }
    void setHoverColour(quint32 New_HoverColour);
    bool HoverUnderline() const { return m_HoverUnderline; }
    void setHoverUnderline(bool New_HoverUnderline);
    QString Caption() const;
    void setCaption(const QString &value);
    quint32 BackColor() const { return m_BackColor; }
    void setBackColor(quint32 value);
    bool AutoSize() const { return m_AutoSize; }
    void setAutoSize(bool New_AutoSize);
    QString URL() const { return m_URL; }
    void setURL(const QString &New_URL);
    QFont Font() const;
    void setFontProperty(const QFont &value);
    quint32 ForeColor() const { return m_ForeColor; }
    void setForeColor(quint32 value);
    bool Enabled() const;
    void setEnabledProperty(bool value);

    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    bool isHovered() const { return m_Hovered; }

signals:
    void BeforeClick(bool &Cancel);
    void AfterClick(bool Failed);
    /// The container's change notice, under the property's name.
    void PropertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void lblHyper_MouseMove();
    void lblHyper_Leave();
    void lblHyper_Click();
    void UserControl_Resize();
    void AdjustSize();
    void setLabelLook(quint32 colour, bool underline);
    QFont ambientFont() const;

    QLabel *m_lblHyper;
    // Kept beside the label, which only knows the colour it draws with.
    quint32 m_ForeColor = 0x80000007;
    quint32 m_BackColor = 0x8000000F;

    quint32 m_HoverColour = 255;
    bool m_HoverUnderline = true;
    bool m_AutoSize = true;
    QString m_URL;
    quint32 m_OrigForeColor = 0;
    bool m_OrigUnderline = false;
    bool m_Resizing = false;
    bool m_Hovered = false;
    bool m_Pressed = false;
};
