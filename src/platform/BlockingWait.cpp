/*
 * Runs a local event loop that ignores user input until the done test holds; signals and the poll
 * timer re-ask it through check.
 */
#include "platform/BlockingWait.h"

BlockingWait::BlockingWait(std::function<bool()> done) : m_done(std::move(done))
{
    connect(&m_poll, &QTimer::timeout, this, &BlockingWait::check);
}

void BlockingWait::pollEvery(int ms)
{
    m_poll.start(ms);
}

void BlockingWait::check()
{
    if (m_loop.isRunning() && m_done())
        m_loop.quit();
}

void BlockingWait::exec()
{
    // Loops because the loop can return before done holds; each pass re-tests first.
    while (!m_done())
        m_loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_poll.stop();
}
