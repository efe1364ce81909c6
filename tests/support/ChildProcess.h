// Runs a piece of a test in a forked child process, for what must not touch
// the test process itself: other users' rights, a file-size limit, a signal
// that ends the process. Plain POSIX; the child runs only what it is given.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <functional>

namespace zelkor::testing {

// What `work` answered in a forked child, or why the child could not answer
// ("ended by signal 25" when a signal ended it).
inline QByteArray AnswerOfAChild(const std::function<QByteArray()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray answer = work();
        const ssize_t written = ::write(channel[1], answer.constData(), size_t(answer.size()));
        ::_exit(written == answer.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    char chunk[256];
    ssize_t got = 0;
    while ((got = ::read(channel[0], chunk, sizeof chunk)) > 0) answer.append(chunk, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return "no child";
    if (WIFSIGNALED(status)) return "ended by signal " + QByteArray::number(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + answer;
    return answer;
}

// In a child: SIGXFSZ back to what a process starts with (it ends the
// process), as before a program's main ignores it.
inline void RestoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_DFL); }

}  // namespace zelkor::testing
