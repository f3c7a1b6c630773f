/*
 * Wraps the forms of new and delete in plain functions, so that a caller outside the module runs
 * the operators bound inside it. A block must go back through the function that matches its form,
 * array to array and single to single.
 */
#include "AllocationProbe.h"

#include "Orv/Archive.h"
#include "Orv/Files.h"

#include <memory>
#include <new>

namespace
{

struct CProbeObject
{
    long Values[12] = {};
};

} // namespace

void* PagewrightProbeNew(std::size_t size)
{
    return ::operator new(size);
}

void* PagewrightProbeNewArray(std::size_t size)
{
    return ::operator new[](size);
}

void* PagewrightProbeNothrowNew(std::size_t size)
{
    return ::operator new(size, std::nothrow);
}

void* PagewrightProbeNothrowNewArray(std::size_t size)
{
    return ::operator new[](size, std::nothrow);
}

void PagewrightProbeDelete(void* p)
{
    ::operator delete(p);
}

void PagewrightProbeDeleteArray(void* p)
{
    ::operator delete[](p);
}

void* PagewrightProbeNewObject()
{
    return new CProbeObject;
}

void PagewrightProbeDeleteObject(void* object)
{
    delete static_cast<CProbeObject*>(object);
}

void PagewrightProbeNewAndDeleteFiles()
{
    std::unique_ptr<Orv::CBaseFile> file(new Orv::CMemoryFile(1024));
    // Declared after the file it writes to, so it is destroyed first, while the file still exists.
    std::unique_ptr<Orv::CArchive> archive(new Orv::CArchive(file.get(), Orv::CArchive::store));
    archive->Write("x", 1);
    archive->Close();
}
