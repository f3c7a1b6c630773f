#pragma once

// A resource of a loaded module read as a file. Used by the file tools and the extension utilities' text
// tools.

#include "Orv/Files.h"
#include "WinEmu/WinEmu.h"

// A resource of a loaded module as a read-only file. Reading at the end raises the end-of-file file
// exception; seeking before the start the bad-seek one.
class CResourceFile : public Orv::CBaseFile
{
public:
    CResourceFile() = default;
    // Without a module, the module that holds such a resource is looked up.
    CResourceFile(const wchar_t* name, const wchar_t* type, void* module);
    ~CResourceFile() override;

    void Open(const wchar_t* name, const wchar_t* type, void* module);

    Orv::CUnicodeString GetFileName() const override;
    int Read(void* buffer, int size) override;
    void Write(const void* buffer, int size) override;
    long long GetPosition() const override { return m_position; }
    long long Seek(long long offset, int from) override;
    // Accepts only the current length.
    void SetLength(long long length) override;
    long long GetLength() const override { return m_length; }
    void Abort() override;
    void Flush() override {}
    void Close() override;

private:
    HMODULE m_module = nullptr;
    HRSRC m_information = nullptr;
    HGLOBAL m_loaded = nullptr;
    const unsigned char* m_data = nullptr;
    int m_length = -1;
    long long m_position = -1;
};
