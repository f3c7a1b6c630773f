/*
 * Drives a document's container of typed wrappers through adding, lookup by class, dropping and
 * the integrity walk. The fake wrappers write their names into the same log that receives the
 * reports of the checks, so one vector shows the order of a whole walk. The later tests use the
 * container for the file identifier, the information dictionary and the catalog. The last one
 * builds the same document with and without the interactive factory and compares which calls still
 * answer.
 */
#include "DocumentTesting.h"
#include "IDocumentInfoObject.h"
#include "IPdfCheckingCallback.h"
#include "IStructureElementDict.h"
#include "IStructureTreeRootDict.h"
#include "InteractiveFactoryImpl.h"
#include "PdfDocument.h"
#include "PdfObject.h"
#include "TypedTesting.h"
#include "TypifiedObjectsContainer.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Pagewright;
using DocumentTesting::CFileImage;

namespace
{

// Reports of the checks in order: wrappers log their name, the container its own reports.
struct CheckLog : public IPdfCheckingCallback
{
    // Keeps severity and code and drops the text, so a report reads like 0,4.
    int OnCheckMessage(int severity, int code, const Orv::CUnicodeString&) const override
    {
        entries.push_back(std::to_string(severity) + "," + std::to_string(code));
        return 0;
    }
    // Mutable because the callback method is const and the checks take the log as a const
    // reference.
    mutable std::vector<std::string> entries;
};

// A wrapper with no dictionary behind it, whose check logs its name, runs an optional hook and
// returns a preset answer. It keeps a reference to the log and a pointer to the flag, so both must
// outlive it.
class CFakeWrapper : public IPdfTypifiedItem
{
public:
    CFakeWrapper(std::string name, CheckLog& log, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_destroyed(destroyed)
    {
    }
    ~CFakeWrapper() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }

    bool CheckIntegrity(const IPdfCheckingCallback&) const override
    {
        m_log.entries.push_back(m_name);
        // The hook is swapped out before it runs, so it fires once. A second walk over the same
        // wrapper does not repeat its effect.
        if (onCheck)
            std::exchange(onCheck, nullptr)();
        return answer;
    }
    void FillRequiredFields() override {}
    TPdfFileVersion GetMinVersion() const override { return PdfVersion10; }

    // False ends the integrity walk at this wrapper.
    bool answer = true;
    mutable std::function<void()> onCheck;

private:
    std::string m_name;
    CheckLog& m_log;
    bool* m_destroyed;
};

// Adds nothing but a distinct type, so that a lookup for this class must not return a plain
// CFakeWrapper cached under the same dictionary.
class COtherWrapper : public CFakeWrapper
{
    using CFakeWrapper::CFakeWrapper;
};

// Objects 2 to 4 are small dictionaries to attach wrappers to. The catalog refers to 2 and 3
// through keys that are not catalog keys, and nothing refers to 4.
CFileImage smallFile()
{
    return CFileImage({"1 0 obj <</Type /Catalog /A 2 0 R /B 3 0 R>> endobj", "2 0 obj <</N 2>> endobj",
                       "3 0 obj <</N 3>> endobj", "4 0 obj <</N 4>> endobj"});
}

// The number must name an object in the image, since the result is dereferenced at once.
CPdfDictionary* dictOf(CFileImage& image, int number)
{
    return image.Object(number)->GetObjectBody()->AsDict();
}

} // namespace

TEST(WrapperCache, LookupsAreByClassAndDroppedWrappersLiveUntilTheDocumentGoes)
{
    CheckLog log;
    // Declared outside the block because the destructor of the fake writes to it when the document
    // goes at the closing brace. The log must live as long for the same reason.
    bool destroyed = false;
    {
        CFileImage image = smallFile();
        CTypifiedObjectsContainer& cache = image.Document().GetTypifiedContainer();
        CPdfDictionary* dict = dictOf(image, 2);
        auto* fake = new CFakeWrapper("fake", log, &destroyed);
        auto* other = new COtherWrapper("other", log);
        // The container takes ownership through the CPtr, and the plain pointers are kept for
        // comparison. Both wrappers go under one unique id, so only their class can tell them
        // apart.
        cache.AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(other), dict->GetUniqueId());
        cache.AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(fake), dict->GetUniqueId());

        // Asking twice for one class gives the one wrapper of that class, whatever else is cached.
        EXPECT_EQ(other, cache.GetTypifiedItemOf<COtherWrapper>(dict));
        EXPECT_EQ(cache.GetTypifiedItemOf<COtherWrapper>(dict), cache.GetTypifiedItemOf<COtherWrapper>(dict));
        EXPECT_EQ(nullptr, cache.GetTypifiedItemOf<CFakeWrapper>(dictOf(image, 3)));

        // One call drops both wrappers of the dictionary, taking the count from 2 to 0.
        cache.DeleteItem(dict);
        EXPECT_EQ(nullptr, cache.GetTypifiedItem(dict));
        EXPECT_EQ(0, cache.GetCount());
        // A caller still holding the plain pointer may use it.
        EXPECT_FALSE(destroyed);
        EXPECT_TRUE(fake->CheckIntegrity(log));
    }
    EXPECT_TRUE(destroyed);
}

// The three checks share one log, so the vector lists their reports in order: 0,0 while no version
// is set, 0,6 once the version is valid, and 0,0 again for a 9 cast into the enumeration. An
// unusable version is thus reported without the 0,6 that follows a usable one.
TEST(WrapperCache, StructureCheckReportsVersionAndCatalogFirst)
{
    CheckLog log;
    Orv::CPtr<CPdfDocument> fresh(CInteractiveFactoryImpl::CreateDocument());
    fresh->GetTypifiedContainer().CheckStructureIntegrity(log);
    fresh->GetTypifiedContainer().SetVersion(PdfVersion14);
    fresh->GetTypifiedContainer().CheckStructureIntegrity(log);
    fresh->GetTypifiedContainer().SetVersion(static_cast<TPdfFileVersion>(9));
    fresh->GetTypifiedContainer().CheckStructureIntegrity(log);
    EXPECT_EQ((std::vector<std::string>{"0,0", "0,6", "0,0"}), log.entries);
}

// The walk reports on the catalog first and then visits the wrappers in the order they were added.
// A walk over a count or list taken at the start would miss c, which is added while a is being
// checked.
TEST(WrapperCache, StructureCheckSeesWrappersAddedWhileItRunsAndStopsOnFalse)
{
    CheckLog log;
    CFileImage image = smallFile();
    CTypifiedObjectsContainer& cache = image.Document().GetTypifiedContainer();
    auto* a = new CFakeWrapper("a", log);
    auto* b = new CFakeWrapper("b", log);
    cache.AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(a), dictOf(image, 2)->GetUniqueId());
    cache.AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(b), dictOf(image, 3)->GetUniqueId());
    // Checking a builds the wrapper of 4, which the same walk must check too.
    a->onCheck = [&]
    {
        cache.AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(new CFakeWrapper("c", log)),
                              dictOf(image, 4)->GetUniqueId());
    };
    cache.CheckStructureIntegrity(log);
    // The catalog comes first: /A and /B are not catalog keys, /Pages is missing.
    const std::vector<std::string> catalog = {"2,0", "2,0", "0,4"};
    std::vector<std::string> expected = catalog;
    expected.insert(expected.end(), {"a", "b", "c"});
    EXPECT_EQ(expected, log.entries);

    log.entries.clear();
    // By now c is cached after b, so ending the walk at b keeps c out of the log. The hook of a is
    // spent and adds no further wrapper.
    b->answer = false;
    cache.CheckStructureIntegrity(log);
    expected = catalog;
    expected.insert(expected.end(), {"a", "b"});
    EXPECT_EQ(expected, log.entries);
}

// An identifier counts only as an array of exactly two strings. The four damaged forms are
// dangling references, a number in second place, one string and three strings.
TEST(WrapperCache, DamagedIdentifierReadsAsNone)
{
    const char* const ids[] = {"[5 0 R 6 0 R]", "[(a) 7]", "[(a)]", "[(a) (b) (c)]"};
    for (const char* id : ids)
    {
        CFileImage image({"1 0 obj <</Type /Catalog>> endobj", std::string("2 0 obj ") + id + " endobj"});
        image.Document().GetTypifiedContainer().SetId(image.Object(2)->GetObjectBody()->AsArray());
        TCryptBytes first;
        TCryptBytes second;
        // One byte is put in beforehand to tell untouched output from cleared output: after a
        // damaged identifier the size is still 1.
        first.Add('x');
        image.Document().GetTypifiedContainer().GetId(first, second);
        EXPECT_EQ(1, first.GetSize()) << id;
        EXPECT_EQ(0, second.GetSize()) << id;
    }
    CFileImage image({"1 0 obj <</Type /Catalog>> endobj"});
    // Setting plain bytes fills both halves, so second also holds 2 bytes. The leading 0x00 shows
    // that the data is not cut at a zero, as a C string would be.
    Orv::CFastArray<unsigned char, 32> bytes;
    bytes.Add(0x00);
    bytes.Add(0xFF);
    image.Document().GetTypifiedContainer().SetId(bytes);
    TCryptBytes first;
    TCryptBytes second;
    image.Document().GetTypifiedContainer().GetId(first, second);
    ASSERT_EQ(2, first.GetSize());
    EXPECT_EQ(0xFF, first[1]);
    EXPECT_EQ(2, second.GetSize());
}

TEST(WrapperCache, InformationIsMadeOnceAndCopiedWithoutInventingEntries)
{
    Orv::CPtr<CPdfDocument> target(CInteractiveFactoryImpl::CreateDocument());
    CTypifiedObjectsContainer& trailer = target->GetTypifiedContainer();
    const int before = target->Count();
    IDocumentInfoObject* info = trailer.GetOrCreateInfoDict();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(info, trailer.GetOrCreateInfoDict());
    // Two requests have made one object, not two.
    EXPECT_EQ(before + 1, target->Count());

    CFileImage source(
        {"1 0 obj <</Type /Catalog>> endobj",
         "2 0 obj <</Title (Report) /CreationDate (D:20240102030405Z) /Custom (x) /Empty () /N 5>> endobj"},
        2);
    // The entries go into the dictionary that target already has, so info, obtained earlier, sees
    // them. Three of the five are copied; Empty holds no text and N is a number.
    trailer.SetInfoDict(source.Document().GetTypifiedContainer().GetInfoDict());
    EXPECT_EQ(Orv::CUnicodeString(L"Report"), info->GetTitle());
    EXPECT_EQ(Orv::CUnicodeString(L"D:20240102030405Z"), info->GetCreationDate());
    EXPECT_EQ(Orv::CUnicodeString(L"x"), info->Get("Custom"));
    const CPdfDictionary* dict = trailer.GetInfoRef()->GetObjectW(target.Get())->GetObjectBody()->AsDict();
    EXPECT_EQ(3, dict->GetSize()) << "absent, empty and non-text entries are not copied";
    EXPECT_EQ(nullptr, dict->GetValue("Author"));
    // A null source changes nothing: the three entries stay.
    trailer.SetInfoDict(static_cast<const IDocumentInfoObject*>(nullptr));
    EXPECT_EQ(3, dict->GetSize());
}

TEST(WrapperCache, ADocumentMadeWithoutTheInteractiveFactoryRefusesAnnotationsAndForms)
{
    // The link annotation, object 6, can be reached from Annots of the page and from the OBJR
    // dictionary in the structure tree, so both routes can be tried on one document.
    const std::string objects =
        "1 0 obj <</Type/Catalog/AcroForm<</Fields[]>>/Perms<<>>/StructTreeRoot 4 0 R>> endobj\n"
        "3 0 obj <</Type/Page/Annots[6 0 R]>> endobj\n"
        "4 0 obj <</Type/StructTreeRoot/K 5 0 R>> endobj\n"
        "5 0 obj <</S/Link/K[<</Type/OBJR/Obj 6 0 R>>]>> endobj\n"
        "6 0 obj <</Type/Annot/Subtype/Link/Rect[0 0 1 1]>> endobj\n";
    for (const bool interactive : {true, false})
    {
        TypedTesting::CDocumentImage image(objects, PdfVersion17, interactive);
        image.Cache().SetRoot(image.Object(1));
        ICatalogObject& catalog = *image.Cache().GetRoot();
        IPageObject* page = image.Cache().GetDocumentLevelWrappers().PageOf(
            dynamic_cast<CPdfTypifiedItem&>(catalog), image.Object(3));
        ASSERT_NE(page, nullptr);
        // Goes from the tree root to element 5 and on to the OBJR dictionary in its K array. The
        // reference cast throws std::bad_cast if the child is of another kind.
        auto& reference = dynamic_cast<IObjectReferenceDict&>(
            *catalog.GetStructTreeRoot()->GetStructureElementsItem(0)->GetChildAsStructureTreeItem(0));
        // What needs no annotation or form wrapper answers either way.
        EXPECT_EQ(page->GetAnnotsCount(), 1);
        EXPECT_EQ(reference.GetObj(), image.Object(6));
        if (interactive)
        {
            EXPECT_NE(page->GetAnnotsItem(0), nullptr);
            EXPECT_NE(reference.GetLinkObject(), nullptr);
            EXPECT_NE(catalog.GetAcroForm(), nullptr);
            // The form already exists, so the creating call must return the same wrapper and not a
            // second one.
            EXPECT_EQ(&catalog.GetOrCreateAcroForm(), catalog.GetAcroForm());
            EXPECT_NE(catalog.GetPerms(), nullptr);
            EXPECT_EQ(page->AddAnnotsItem(AnnotationText).GetType(), AnnotationText);
            continue;
        }
        // These calls raise an internal error where a null would look the same as an absent entry.
        // The document does hold the annotation, the form and Perms.
        ORV_EXPECT_INTERNAL_ERROR(page->GetAnnotsItem(0));
        ORV_EXPECT_INTERNAL_ERROR(reference.GetLinkObject());
        ORV_EXPECT_INTERNAL_ERROR(catalog.GetAcroForm());
        ORV_EXPECT_INTERNAL_ERROR(catalog.GetOrCreateAcroForm());
        ORV_EXPECT_INTERNAL_ERROR(catalog.GetPerms());
        ORV_EXPECT_INTERNAL_ERROR(page->AddAnnotsItem(AnnotationText));
    }
}
