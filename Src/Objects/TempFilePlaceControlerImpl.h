#pragma once

// The document's temporary file with the places of its windows. Made by the document for its stream data.

#include "IFilePlaceControler.h"

#include "Orv/Array.h"

#include <memory>

namespace Pagewright
{

class CFileMicrosoftAntivirusNoPanic;

// The document's temporary file and the starts of the windows placed in it, in ascending order (equal
// starts may occur). The file is created for the owner only, scrambled, and has no name in the folder
// once open, so it goes with the controller.
class CTempFilePlaceControlerImpl : public IFilePlaceControler
{
public:
    CTempFilePlaceControlerImpl();
    ~CTempFilePlaceControlerImpl() override;

    Orv::CBaseFile& GetFile() override;
    void RegisterStreamBegin(long long start) override;
    void UnRegisterStreamBegin(long long start) override;
    long long GetSizeOfStreamPlace(long long start) override;

    // For tests: how many windows are recorded.
    int GetRegisteredCount() const { return m_starts.GetSize(); }

private:
    // The index of the first start greater than start.
    int upperBound(long long start) const;
    // The index of the last record of start; an internal error when there is none.
    int findRegistered(long long start) const;

    std::unique_ptr<CFileMicrosoftAntivirusNoPanic> m_file;
    Orv::CArray<long long, Orv::RuntimeHeap> m_starts;
};

} // namespace Pagewright
