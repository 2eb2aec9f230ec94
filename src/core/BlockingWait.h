#pragma once

// A local QEventLoop that waits for a process, a download or an extraction
// while windows keep painting and user input is dropped.

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

/// Waits on the user-interface thread in a local event loop that drops user
/// input: windows keep painting and timers run, but a click or key that
/// arrives during the wait is never handled, neither then nor afterwards.
class BlockingWait : public QObject
{
public:
    /// The wait ends when `done` returns true; it is asked at the start and
    /// every time one of the watched signals fires (or `check` is called).
    explicit BlockingWait(std::function<bool()> done);

    /// Asks `done` again whenever the sender emits the signal.
    template <typename Sender, typename Signal> void watch(const Sender *sender, Signal signal)
    {
        connect(sender, signal, this, &BlockingWait::check, Qt::DirectConnection);
    }

    /// Also asks `done` every `ms` milliseconds, for conditions without a signal.
    void pollEvery(int ms);

    /// Asks `done` now; ends the wait when it holds.
    void check();

    /// Runs the local loop until `done` holds; returns at once when it already does.
    void exec();

    /// Waits until the sender emits the signal once.
    template <typename Sender, typename Signal> static void untilSignal(const Sender *sender, Signal signal)
    {
        bool fired = false;
        BlockingWait wait([&fired] { return fired; });
        connect(sender, signal, &wait, [&fired, &wait] {
            fired = true;
            wait.check();
        });
        wait.exec();
    }

    /// Handles the events that are pending now, dropping user input.
    static void processPending();

    /// While it lives, input for `input` (and the widgets inside it) and a close
    /// of `window` from the window system reach them during every wait: the
    /// way out of work that can be cancelled.
    class LetThrough
    {
    public:
        LetThrough(QObject *input, QObject *window);
        ~LetThrough();
        LetThrough(const LetThrough &) = delete;
        LetThrough &operator=(const LetThrough &) = delete;

    private:
        QPointer<QObject> m_input;
        QPointer<QObject> m_window;
    };

private:
    std::function<bool()> m_done;
    QEventLoop m_loop;
    QTimer m_poll;
};
