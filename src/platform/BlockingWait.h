#pragma once

// Stands in for the blocking waits of the platform (a process, a download, an extraction).

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

/// Waits on the user-interface thread in a local event loop that leaves user
/// input aside: windows keep painting and timers run, but no click or key is
/// handled until the wait ends.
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

private:
    std::function<bool()> m_done;
    QEventLoop m_loop;
    QTimer m_poll;
};
