/*
 * Copies values by cloning and by storing and loading an archive, and compares source and result
 * through a text description. One set of samples covers the value kinds alone and nested, so the
 * same data runs through both ways. Further tests load archives with chosen or random damage,
 * which must end in a check failure or in some loaded value. Each copy lives in a creator separate
 * from the document's, except where a test reuses one on purpose.
 */
#include "FakeDocument.h"
#include "PdfSyntaxFormatting.h"
#include "PdfValueToStringConverter.h"

#include "OrvTesting/OrvTesting.h"

#include "Orv/Archive.h"
#include "Orv/Files.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace
{

using namespace Pagewright;
using ValuesTesting::CFakeDocument;

// One value of every kind, and containers holding every kind, nested.
std::vector<CPdfValue*> Samples(CFakeDocument& doc)
{
    CPdfValueCreator& c = doc.Creator();
    std::vector<CPdfValue*> values = {
        c.CreateNull(),
        c.CreateRef(doc.AddTarget(12, 3)),
        c.CreateDictionary(),
        c.CreateArray(),
        c.CreateString(Orv::CUnicodeString(L"Gr\u00fc\u00dfe \U0001F600")),
        c.CreateString(reinterpret_cast<const unsigned char*>("\0\xFF(x"), 4),
        c.CreateFloat(0.00049f),
        c.CreateFloat(-612.3f),
        c.CreateInt(-1234567890123LL),
        c.CreateName(Orv::CString("A B#\0z", 6)),
        c.CreateBool(true),
    };
    CPdfArray* all = c.CreateArray();
    CPdfDictionary* dict = c.CreateDictionary();
    int i = 0;
    for (CPdfValue* v : values)
    {
        // The same pointers go into the array, the dictionary and the returned list. That is fine
        // for reading, but changing one sample changes the containers that hold it.
        all->Add(v);
        dict->SetValue(Orv::CString(("Key" + std::to_string(i++)).c_str()), v);
    }
    dict->SetValue(Orv::CString("All"), all);
    CPdfDictionary* outer = c.CreateDictionary();
    outer->SetValue(Orv::CString("Inner"), dict);
    outer->SetValue(Orv::CString("Kids"), c.CreateArray());
    // The flag is off by default, so it is set here to notice a copy that loses it.
    outer->SetActiveSignature(true);
    values.push_back(all);
    values.push_back(dict);
    // The random damage test takes the last sample, so the dictionary that holds the others has to
    // stay at the end.
    values.push_back(outer);
    return values;
}

// The value's whole content as text, the active-signature flags and dictionary ids included.
std::string Describe(const CPdfValue& value, const IPdfReferenceResolver& doc)
{
    switch (value.GetValueType())
    {
    case pdfDict:
    {
        // The text covers keys, values and the flag. Unique ids are left to the tests, because a
        // clone gets a new id and a loaded dictionary keeps the stored one.
        const CPdfDictionary& dict = *value.AsDict();
        std::string text = "<<";
        // Position -1 ends the walk. Entries come in the dictionary's own order, so two equal
        // texts also mean the same order of keys.
        for (int p = dict.GetFirstPosition(); p != -1; p = dict.GetNextPosition(p))
            text += std::string(PdfNameToWritableName(dict.GetKey(p)).c_str()) + " " +
                    Describe(*dict.GetValue(p), doc);
        return text + (dict.IsActiveSignature() ? " signed>>" : ">>");
    }
    case pdfArray:
    {
        std::string text = "[";
        for (int i = 0; i < value.AsArray()->GetSize(); ++i)
            text += Describe(*value.AsArray()->GetItem(i), doc) + " ";
        return text + "]";
    }
    case pdfString:
        // Hex shows unprintable bytes plainly, and the trailing "u" tells a Unicode string from
        // one that only has the same bytes.
        return std::string(value.AsString()->GetWriteableString(true).c_str()) +
               (value.AsString()->IsUnicode() ? "u" : "");
    default:
    {
        // References are printed by number, which takes the resolver. A clone or loaded copy can
        // use the same document because it keeps the target id.
        CPdfValueToStringConverter printer(stringStyleCompact, &doc, true, endOfLineLf);
        const Orv::CString text = printer.Convert(value);
        return std::string(text.c_str(), size_t(text.GetLength()));
    }
    }
}

TEST(PdfValueCopyTest, CloneIsADeepCopyInTheOtherCreator)
{
    CFakeDocument doc;
    for (CPdfValue* value : Samples(doc))
    {
        // Made anew for each sample, so a copy is gone at the end of its round while the sources
        // live on in the document.
        CPdfValueCreator other;
        CPdfValue* copy = other.Clone(value);
        ASSERT_NE(copy, value);
        EXPECT_EQ(copy->GetValueType(), value->GetValueType());
        EXPECT_EQ(Describe(*copy, doc), Describe(*value, doc));
        if (value->GetValueType() == pdfDict)
        {
            EXPECT_NE(copy->AsDict()->GetUniqueId(), value->AsDict()->GetUniqueId());
            // Deep: changing the copy leaves the source as it was.
            const std::string before = Describe(*value, doc);
            copy->AsDict()->SetValue(Orv::CString("Added"), other.CreateNull());
            EXPECT_EQ(Describe(*value, doc), before);
        }
        if (value->GetValueType() == pdfRef)
        {
            // The copy refers to the same target; the target itself is not cloned.
            EXPECT_EQ(copy->AsRef()->GetTargetId(), value->AsRef()->GetTargetId());
        }
    }
}

// Stores the value in memory and loads it into a value made by the other creator. The caller's
// value supplies the kind to create, since Serialize fills an existing value.
CPdfValue* ThroughArchive(CPdfValue& value, CPdfValueCreator& into)
{
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        value.Serialize(out);
        // The writer is closed before the file is read, so that nothing it still buffers is
        // missing.
        out.Close();
    }
    // Writing left the position at the end, so loading has to go back to the start.
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive in(&file, Orv::CArchive::load);
    CPdfValue* loaded = into.CreateValueByType(value.GetValueType());
    loaded->Serialize(in);
    // Loading must use up exactly what was stored. A record read short would shift whatever
    // follows it in a container.
    EXPECT_EQ(in.GetPosition(), file.GetLength());
    return loaded;
}

TEST(PdfValueCopyTest, ArchiveFormRestoresEveryKind)
{
    CFakeDocument doc;
    for (CPdfValue* value : Samples(doc))
    {
        CPdfValueCreator other;
        CPdfValue* loaded = ThroughArchive(*value, other);
        EXPECT_EQ(Describe(*loaded, doc), Describe(*value, doc));
        if (value->GetValueType() == pdfDict)
        {
            // Loading restores the identity of the dictionary, unlike Clone, which gives a new id.
            EXPECT_EQ(loaded->AsDict()->GetUniqueId(), value->AsDict()->GetUniqueId());
        }
    }
}

TEST(PdfValueCopyTest, LoadingReplacesWhatAContainerHeld)
{
    CPdfValueCreator c;
    CPdfArray* array = c.CreateArray();
    array->Add(c.CreateInt(1));
    CPdfArray* target = c.CreateArray();
    target->Add(c.CreateInt(7));
    // The target starts with more items than the archive holds, so both appending and overwriting
    // only the first item would leave a wrong size.
    target->Add(c.CreateInt(8));
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        array->Serialize(out);
        out.Close();
    }
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive in(&file, Orv::CArchive::load);
    target->Serialize(in);
    ASSERT_EQ(target->GetSize(), 1);
    EXPECT_EQ(target->GetItemInt(0), 1);
}

// Damaged records: the bytes of a stored value with one change, and the check failure it must give.
TEST(PdfValueCopyTest, DamagedArchivesAreCheckFailures)
{
    struct Case
    {
        const char* what;
        std::function<CPdfValue*(CPdfValueCreator&)> make;
        // Position of the byte to replace, or -1 to drop the last byte instead.
        int offset;
        unsigned char byte;
        const Orv::CError& error;
    };
    // The offsets follow the stored layout, so a change of the format has to be matched here. Byte
    // 0 is the version. For an array, bytes 1 to 4 hold the count with the highest byte last, so
    // 0x80 at offset 4 makes it negative, and offset 5 is the tag of the first item. The flag
    // cases use 2 or 7 where only 0 and 1 are valid.
    const Case cases[] = {
        {"version", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateInt(5); }, 0, 1,
         Orv::ERR_BAD_ARCHIVE_VERSION},
        {"boolean byte", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateBool(true); }, 1, 2,
         Orv::ERR_BAD_ARCHIVE},
        {"string flag", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateString(); }, 1, 7,
         Orv::ERR_BAD_ARCHIVE},
        {"negative count", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateArray(); }, 4, 0x80,
         Orv::ERR_BAD_ARCHIVE},
        {"negative name length",
         [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateName(Orv::CString("N")); }, 4, 0xFF,
         Orv::ERR_BAD_ARCHIVE},
        {"item tag",
         [](CPdfValueCreator& c) -> CPdfValue*
         {
             CPdfArray* a = c.CreateArray();
             a->Add(c.CreateNull());
             return a;
         },
         5, 9, Orv::ERR_BAD_ARCHIVE},
        {"dictionary id version", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateDictionary(); }, 1,
         3, Orv::ERR_BAD_ARCHIVE_VERSION},
        {"dictionary flag", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateDictionary(); }, 14, 2,
         Orv::ERR_BAD_ARCHIVE},
        {"truncated", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateInt(5); }, -1, 0,
         Orv::ERR_BAD_ARCHIVE},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        CPdfValueCreator c;
        CPdfValue* value = k.make(c);
        Orv::CMemoryFile file;
        {
            Orv::CArchive out(&file, Orv::CArchive::store);
            value->Serialize(out);
            out.Close();
        }
        std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), size_t(file.GetLength()));
        if (k.offset < 0)
            bytes.pop_back();
        else
        {
            // Guards the write below: if the record became shorter, the case fails here instead of
            // writing past the end.
            ASSERT_LT(size_t(k.offset), bytes.size());
            bytes[size_t(k.offset)] = char(k.byte);
        }
        Orv::CMemoryFile damaged;
        damaged.Write(bytes.data(), int(bytes.size()));
        damaged.Seek(0, Orv::CBaseFile::begin);
        Orv::CArchive in(&damaged, Orv::CArchive::load);
        // The value has the stored kind, so the failure comes from the damaged byte and not from a
        // mismatch of kinds.
        CPdfValue* loaded = c.CreateValueByType(value->GetValueType());
        ORV_EXPECT_CHECK(loaded->Serialize(in), k.error);
    }
}

// Whatever a damaged archive holds, loading it fails with a check failure or ends, and never reads or
// writes out of bounds (run under the sanitizers).
TEST(PdfValueCopyTest, RandomlyDamagedArchivesNeverCrash)
{
    CFakeDocument doc;
    // The outermost sample contains the other kinds, so the damage can strike the loading code of
    // each.
    CPdfValue* value = Samples(doc).back();
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        value->Serialize(out);
        out.Close();
    }
    const std::string original(reinterpret_cast<const char*>(file.GetBuffer()), size_t(file.GetLength()));
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(11);
    int failures = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes = original;
        // One to four bytes are replaced. The same place may be hit twice, or get the value it
        // had, so a round may leave the data intact.
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k)
            bytes[random() % bytes.size()] = char(random() % 256);
        // Rounds 0, 7, 14 and so on are also cut to a random shorter length, possibly to nothing.
        if (round % 7 == 0)
            bytes.resize(random() % bytes.size());
        Orv::CMemoryFile damaged;
        damaged.Write(bytes.data(), int(bytes.size()));
        damaged.Seek(0, Orv::CBaseFile::begin);
        // A failed load can leave a partly filled dictionary, which goes away with this round's
        // creator.
        CPdfValueCreator c;
        Orv::CArchive in(&damaged, Orv::CArchive::load);
        CPdfValue* loaded = c.CreateValueByType(pdfDict);
        try
        {
            loaded->Serialize(in);
        }
        catch (Orv::CCheckException* e)
        {
            ++failures;
            // The exception is thrown as a pointer, so the catcher has to release it. Other
            // exception types are not caught and fail the test.
            e->Delete();
        }
    }
    // Not each round has to fail, as a changed text byte still loads. No failure at all would mean
    // that the damage never reached a check.
    EXPECT_GT(failures, 0);
}

} // namespace
