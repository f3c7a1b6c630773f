// The cache files of predefined CMaps: one record per CMap in the application-data folder.

#include "PdfCMap.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"
#include "Orv/Files.h"
#include "Orv/Format.h"
#include "Orv/Messages.h"

#include <unistd.h>

namespace Pagewright
{

namespace
{

// Loading and storing both take the path from here, so they cannot drift apart.
Orv::CUnicodeString cacheFile(const Orv::CString& name)
{
    return Orv::FileSystem::Merge(CPdfCMap::GetCacheFolder(), name.CreateUnicodeString(0), L".ccp");
}

// While a cache file is read, readFromFile catches this and the CMap is parsed from its resource
// file instead; a direct caller of Serialize gets the exception.
void badArchive(Orv::CArchive& archive)
{
    Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
}

} // namespace

// A cache file serves only when it is newer than the resource file it was made from.
bool CPdfCMap::loadFromCache()
{
    const Orv::CUnicodeString path = cacheFile(m_name);
    const long long cached = Orv::FileSystem::GetModificationTime(path);
    // A negative time rules the cache file out before the comparison. Equal times let it serve.
    if (cached < 0 || cached < Orv::FileSystem::GetModificationTime(GetFileName(m_name)))
        return false;
    return readFromFile(path);
}

bool CPdfCMap::readFromFile(const Orv::CUnicodeString& path)
{
    try
    {
        Orv::CFile file(path, Orv::CFile::modeRead);
        Orv::CArchive archive(&file, Orv::CArchive::load);
        long long signature = 0;
        archive >> signature;
        // A file with another signature is treated like a missing one, and the resource file is
        // parsed.
        if (signature != Signature)
            return false;
        // Read into fresh contents: a record that fails part-way leaves nothing behind.
        CContents contents;
        serialize(archive, contents);
        // Reached only once the whole record has been read, so m_contents is replaced entirely or
        // not at all.
        m_contents = std::move(contents);
        return true;
    }
    catch (Orv::CException* e)
    {
        // These exceptions are caught by pointer and must be released by the handler.
        e->Delete();
        return false;
    }
}

void CPdfCMap::Serialize(Orv::CArchive& archive)
{
    // The record alone, without the signature that precedes it in a cache file.
    serialize(archive, m_contents);
}

void CPdfCMap::serialize(Orv::CArchive& archive, CContents& c) const
{
    if (archive.IsStoring())
    {
        // The version goes first because the reader picks the layout by it. The fields below must
        // keep the order in which the loading half reads them, and a change of layout needs a new
        // version number.
        archive.WriteSmallValue(RecordVersion);
        archive << c.parentName << c.stop << c.cidCount << int(c.singles.size());
        for (const auto& [code, value] : c.singles)
            archive << code << value;
        archive << c.registry << c.ordering << c.supplement << unsigned(c.ranges.size());
        for (const CConversionItem& r : c.ranges)
            archive << r.low << r.high << r.first;
        archive << unsigned(c.codeSpaces.size());
        for (const CCodeSpaceRange& r : c.codeSpaces)
            archive << r.bytes << r.low << r.high;
        return;
    }
    const int version = archive.ReadSmallValue();
    if (version < 0 || version > RecordVersion)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE_VERSION, archive.GetName());
    archive >> c.parentName;
    // Only the parent's name is in the record; the parent itself is fetched again through the
    // creator.
    if (!c.parentName.IsEmpty())
    {
        if (m_creator == nullptr)
            badArchive(archive);
        c.parent = loadParent(c.parentName);
    }
    // Read as a byte and not as a bool, so that a value other than 0 or 1 can be told apart and
    // refused.
    unsigned char stop = 0;
    archive >> stop;
    if (stop > 1)
        badArchive(archive);
    c.stop = stop != 0;
    int count = 0;
    archive >> c.cidCount >> count;
    for (int i = 0; i < count; ++i)
    {
        int code = 0, value = 0;
        archive >> code >> value;
        c.singles.push_back({code, value});
    }
    archive >> c.registry >> c.ordering >> c.supplement;
    const auto readCount = [&archive]
    {
        int n = 0;
        archive >> n;
        // Counts are stored as unsigned, so one above 2147483647 would come back negative.
        if (n < 0)
            badArchive(archive);
        return n;
    };
    // The count is read once, in the loop's initialiser, just ahead of the items it counts.
    for (int i = 0, n = readCount(); i < n; ++i)
    {
        CConversionItem r;
        archive >> r.low >> r.high >> r.first;
        c.ranges.push_back(r);
    }
    // Records of versions 0 and 1 end here, and their code spaces stay empty.
    if (version < 2)
        return;
    for (int i = 0, n = readCount(); i < n; ++i)
    {
        CCodeSpaceRange r;
        archive >> r.bytes >> r.low >> r.high;
        c.codeSpaces.push_back(r);
    }
}

// Without a folder that can be made (read-only, or no application-data folder) nothing is cached.
void CPdfCMap::storeToCache() const
{
    const Orv::CUnicodeString folder = GetCacheFolder();
    if (!Orv::FileSystem::AccessDir(folder))
    {
        try
        {
            Orv::FileSystem::MakeDir(folder, true);
        }
        catch (Orv::CFileException* e)
        {
            e->Delete();
        }
    }
    // Tested again because a failed MakeDir is swallowed above; this alone decides whether to
    // write.
    if (Orv::FileSystem::AccessDir(folder))
        writeToFile(cacheFile(m_name));
}

// The record goes to a name of this process's own and then takes the file's name in one step, so that
// a reader never meets a torn file.
void CPdfCMap::writeToFile(const Orv::CUnicodeString& path) const
{
    // For process 1234 the file X.ccp is written as X.ccp.1234.tmp, in the same folder as its
    // final name.
    const Orv::CUnicodeString temporary = path + Orv::Format(L".%d.tmp", int(::getpid()));
    try
    {
        {
            Orv::CFile file(temporary, Orv::CFile::modeCreate | Orv::CFile::modeWrite);
            Orv::CArchive archive(&file, Orv::CArchive::store);
            archive << Signature;
            // The function serves both directions and so takes the contents non-const; storing
            // only reads them.
            serialize(archive, const_cast<CContents&>(m_contents));
            // The archive writes through the file, so it is closed first. Closing both explicitly
            // inside the try lets a failure at that point skip the rename.
            archive.Close();
            file.Close();
        }
        Orv::FileSystem::Rename(temporary, path);
    }
    catch (Orv::CException* e)
    {
        // A failed write is not passed on, since the constructor already has the parsed contents;
        // only the leftover temporary file is cleared away.
        e->Delete();
        if (Orv::FileSystem::AccessFile(temporary, Orv::FileSystem::AccessExists))
        {
            try
            {
                Orv::FileSystem::Remove(temporary);
            }
            catch (Orv::CException* again)
            {
                // Failing to remove it is ignored as well, so that caching cannot make the CMap
                // unusable.
                again->Delete();
            }
        }
    }
}

} // namespace Pagewright
