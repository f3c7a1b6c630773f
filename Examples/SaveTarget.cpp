/*
 * Create makes a temporary file and Commit either renames it over the output or copies its bytes
 * into it, as m_inPlace decides. The temporary's name is kept twice: in the object for Commit and
 * Discard, and in a static buffer for the signal handler, which has no object to ask. Create and
 * Forget change both with the signals held. The buffer has room for one name, so only one target
 * at a time is covered against signals.
 */
#include "SaveTarget.h"

#include "ClientCore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// The temporary file of the save under way, removed when SIGINT or SIGTERM ends the program.
char interruptedTemporary[PATH_MAX] = {};

void removeTemporaryAndStop(int number)
{
    if (interruptedTemporary[0] != '\0')
        unlink(interruptedTemporary);
    // With the default action back, the signal raised again ends the program as if it had not been
    // caught, so the parent sees the real cause.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Holds the signals for a scope, so that the name of the temporary file is never seen half written.
class CSignalsHeld
{
public:
    CSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        sigprocmask(SIG_BLOCK, &held, &m_previous);
    }
    ~CSignalsHeld() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
    CSignalsHeld(const CSignalsHeld&) = delete;
    CSignalsHeld& operator=(const CSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

} // namespace

void removeTemporaryOnSignals()
{
    for (int number : {SIGINT, SIGTERM})
        std::signal(number, removeTemporaryAndStop);
}

bool CSaveTarget::Create()
{
    struct stat info
    {
    };
    std::string folder;
    mode_t mode = 0;
    if (stat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        m_inPlace = true;
        const char* tmp = std::getenv("TMPDIR");
        folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    }
    else
    {
        if (stat(m_path.c_str(), &info) == 0)
        {
            // A link to the file is kept: the file it names is replaced.
            if (char* real = realpath(m_path.c_str(), nullptr))
            {
                m_replaced = real;
                std::free(real);
            }
            mode = info.st_mode & 07777;
        }
        else
        {
            // The mask can only be read by setting it, so it is put back at once. A mask of 022
            // gives a new file 0644.
            const mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        if (m_replaced.empty())
            m_replaced = m_path;
        const size_t slash = m_replaced.rfind('/');
        // The same folder keeps the rename within one file system. "out.pdf" gives ".", "/out.pdf"
        // gives "/" and "/a/out.pdf" gives "/a".
        folder = slash == std::string::npos ? "." : m_replaced.substr(0, slash == 0 ? 1 : slash);
    }
    std::string name = folder + "/.pagewright-XXXXXX";
    if (name.size() >= sizeof interruptedTemporary)
        return fail(m_path + ": the output's folder name is too long") == ExitDone;
    // Held from before the file exists until its name is recorded: a signal in between would leave
    // the file behind.
    CSignalsHeld held;
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return fail(m_path + ": cannot create a temporary file in " + folder + ": " + std::strerror(errno)) ==
               ExitDone;
    // mkstemp makes the file with mode 0600, which the rename would carry over to the output.
    if (!m_inPlace)
        fchmod(fd, mode);
    close(fd);
    m_temporary = name;
    std::strcpy(interruptedTemporary, name.c_str());
    return true;
}

bool CSaveTarget::Commit()
{
    if (!m_inPlace)
    {
        if (std::rename(m_temporary.c_str(), m_replaced.c_str()) != 0)
            return fail(m_path + ": " + std::strerror(errno)) == ExitDone;
        // The name is gone after the rename; after a failed one it stays, and the destructor
        // removes the file.
        Forget();
        return true;
    }
    const bool copied = CopyInto();
    Discard();
    return copied;
}

bool CSaveTarget::CopyInto()
{
    const int in = open(m_temporary.c_str(), O_RDONLY);
    const int out = open(m_path.c_str(), O_WRONLY | O_TRUNC);
    bool done = in >= 0 && out >= 0;
    std::vector<char> buffer(1 << 17);
    for (ssize_t got = 0; done && (got = read(in, buffer.data(), buffer.size())) != 0;)
    {
        done = got > 0;
        // A pipe or device may take fewer bytes than offered, so the rest is offered again.
        for (ssize_t put = 0; done && put < got;)
        {
            const ssize_t n = write(out, buffer.data() + put, static_cast<size_t>(got - put));
            done = n > 0;
            put += n;
        }
    }
    const int error = errno;
    if (in >= 0)
        close(in);
    if (out >= 0 && close(out) != 0)
        done = false;
    if (!done)
        report(m_path + ": " + std::strerror(error));
    return done;
}

void CSaveTarget::Discard()
{
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    // Forgotten only after the unlink, so that a signal between the two still finds the name.
    Forget();
}

void CSaveTarget::Forget()
{
    CSignalsHeld held;
    interruptedTemporary[0] = '\0';
    m_temporary.clear();
}
