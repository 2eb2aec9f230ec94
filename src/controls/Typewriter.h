#pragma once

#include <QString>

#include <functional>

class QTimer;

/// Types a text into a caption one character per tick of a window's timer,
/// as the start-up and assistant windows talk to the user.
class Typewriter
{
public:
    /// `show` puts the text typed so far into the caption.
    using Show = std::function<void(const QString &typed)>;
    Typewriter(QTimer *timer, Show show);

    /// Clears the caption and starts typing `text`, replacing what was being typed.
    void type(const QString &text);
    /// Types the next character (taken off the text to come first, so a
    /// handler that starts a new text meanwhile keeps all of it); the timer
    /// stops when everything is typed.
    void tick();

    /// What is still to be typed.
    QString pending() const { return m_pending; }
    /// The whole text: what shows and what is still to come.
    QString text() const { return m_typed + m_pending; }

private:
    QTimer *m_timer;
    Show m_show;
    QString m_typed;
    QString m_pending;
};
