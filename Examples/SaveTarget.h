#pragma once

// Where a save writes, and the temporary file of a save under way removed when a signal stops the client.
// Used by every command that saves.

#include <string>
#include <utility>

// Removes the temporary file of the save under way when SIGINT or SIGTERM ends the program.
void removeTemporaryOnSignals();

// Where a save writes. A new or regular file is replaced once the save succeeded by a file written beside
// it, which takes its mode: a failed save leaves it as it was, and a rewrite onto its own input reads that
// to the end. Anything else (a FIFO, a device, /dev/stdout) is written in place, from a temporary file,
// since the writer seeks back to patch what it wrote.
class CSaveTarget
{
public:
    explicit CSaveTarget(std::string path) : m_path(std::move(path)) {}
    ~CSaveTarget() { Discard(); }
    CSaveTarget(const CSaveTarget&) = delete;
    CSaveTarget& operator=(const CSaveTarget&) = delete;

    // Makes the temporary file; false (reported) when it cannot be made.
    bool Create();
    const std::string& Temporary() const { return m_temporary; }

    // Puts the saved file in place; false (reported) when that fails.
    bool Commit();

private:
    bool CopyInto();
    void Discard();
    void Forget();

    std::string m_path;
    std::string m_replaced;
    std::string m_temporary;
    bool m_inPlace = false;
};
