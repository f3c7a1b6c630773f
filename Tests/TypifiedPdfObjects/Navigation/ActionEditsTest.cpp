// Sequences of edits on actions, additional actions, file specifications and embedded files; each
// document is saved, checked by qpdf, and what qpdf reads back of the catalog's actions and of the
// embedded files (names and bytes) is compared with what the sequence made.

#include "NavigationTesting.h"

#include "ActionDictImpl.h"
#include "AdditionalActionsImpl.h"
#include "CatalogObjectImpl.h"
#include "IPdfServices.h"
#include "NamesObjectImpl.h"
#include "PageObjectImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

Orv::CUnicodeString wide(const std::string& text)
{
    return Orv::CString(text.c_str()).CreateUnicodeString();
}

Orv::CArray<unsigned char> bytesOf(const std::string& text)
{
    Orv::CArray<unsigned char> bytes;
    for (char c : text)
        bytes.Add(static_cast<unsigned char>(c));
    return bytes;
}

// A value of qpdf's JSON in compact form: keys sorted, indirect objects followed (a page shows as
// "page"), strings in parentheses.
std::string describe(const nlohmann::json& value, const nlohmann::json& objects, int depth = 0)
{
    // Values inside a dictionary or array are described at the same depth; only following a
    // reference adds to it.
    if (value.is_object())
    {
        std::string text = "<<";
        bool first = true;
        for (const auto& [key, item] : value.items())
        {
            // The stored length of a stream depends on how well it was compressed, so it is left
            // out of the comparison.
            if (key == "/Length")
                continue;
            text += (first ? "" : " ") + key + " " + describe(item, objects, depth);
            first = false;
        }
        return text + ">>";
    }
    if (value.is_array())
    {
        std::string text = "[";
        for (size_t i = 0; i < value.size(); ++i)
            text += (i > 0 ? " " : "") + describe(value[i], objects, depth);
        return text + "]";
    }
    if (!value.is_string())
        return value.dump();
    const std::string s = value.get<std::string>();
    // qpdf marks text strings with "u:", which sets them apart from names and references, also
    // plain strings in its JSON.
    if (s.rfind("u:", 0) == 0)
        return "(" + s.substr(2) + ")";
    if (s.size() > 2 && s.substr(s.size() - 2) == " R")
    {
        // A reference such as "3 0 R" is looked up as "obj:3 0 R". The object has to be present,
        // because operator[] on a constant json does not add a missing key.
        const nlohmann::json& object = objects["obj:" + s];
        const nlohmann::json& body = object.contains("stream") ? object["stream"]["dict"] : object["value"];
        // Stopping at a page keeps the text short and avoids the loop from /Parent to /Kids and
        // back to the page.
        if (body.is_object() && body.value("/Type", "") == "/Page")
            return "page";
        // References are followed at depths 0 to 4 and the next one shows as "ref", which ends the
        // recursion even where objects refer to each other in a circle.
        return depth > 4 ? "ref" : "@" + describe(body, objects, depth + 1);
    }
    return s;
}

// One row of the table: the edits to make and the two texts expected of the saved file. An empty
// text means that nothing of that kind may be left in it.
struct CSequence
{
    // Separated by white space, so no file name, key or value in a step may contain a blank.
    const char* steps;
    const char* actions;     // the catalog's /OpenAction and /AA as qpdf reads them
    const char* attachments; // "key=bytes" of every embedded file, in qpdf's order
};

// Steps (on the catalog): "open:T" gets or creates the open action of type T and makes it current;
// "aa:K:T" the additional action under K; "-aa:K" deletes it; "F" gets or creates the current action's
// file specification; "F=x" names it x (/F and /UF); "-F" removes it; "nw" sets /NewWindow; "d" points a
// go-to action at the page; "uri:x" sets a URI; "win:x" the launch parameters' file; "T:x" the embedded
// go-to's target file; "attach:k=v" embeds the bytes v under key k; "-attach:k" removes it; "af" makes
// the current file specification one of the catalog's associated files.
const CSequence Sequences[] = {
    {"open:GoTo d", "open=<</D [page /Fit] /S /GoTo /Type /Action>>", ""},
    {"open:GoToR F F=other.pdf nw",
     "open=<</F @<</F (other.pdf) /Type /Filespec /UF (other.pdf)>> /NewWindow true /S /GoToR /Type "
     "/Action>>",
     ""},
    {"open:Launch F F=run.sh win:run.sh -F", "open=<</S /Launch /Type /Action /Win <</F (run.sh)>>>>", ""},
    {"open:GoToE T:doc.pdf F F=outer.pdf",
     "open=<</F @<</F (outer.pdf) /Type /Filespec /UF (outer.pdf)>> /S /GoToE /T <</N (doc.pdf)>> /Type "
     "/Action>>",
     ""},
    {"open:URI uri:https://example.org/ aa:WC:JavaScript aa:DP:Named -aa:WC open:GoToR",
     "aa=<</DP <</S /Named /Type /Action>>>> open=<</S /URI /Type /Action /URI (https://example.org/)>>", ""},
    {"attach:a.txt=hello attach:b.txt=bye -attach:a.txt", "", "b.txt=bye"},
    {"attach:b.txt=one attach:a.txt=two attach:c.txt=three", "", "a.txt=two b.txt=one c.txt=three"},
    {"attach:a.txt=v1 attach:a.txt=v2 -attach:zz", "", "a.txt=v2"},
    {"attach:a.txt=x af open:GoToR F F=b.txt af",
     "af=[@<</EF <</F @<</Filter /FlateDecode /Params <</Size 1>> /Subtype /text/plain>>>> /F (a.txt) /Type "
     "/Filespec /UF (a.txt)>> @<</F (b.txt) /Type /Filespec /UF (b.txt)>>] open=<</F @<</F (b.txt) /Type "
     "/Filespec /UF (b.txt)>> /S /GoToR /Type /Action>>",
     "a.txt=x"},
    {"attach:a.txt=x open:GoToR F F=a.txt aa:O:GoToE -attach:a.txt",
     "aa=<</O <</S /GoToE /Type /Action>>>> open=<</F @<</F (a.txt) /Type /Filespec /UF (a.txt)>> /S /GoToR "
     "/Type /Action>>",
     ""},
};

// The families the sequences use.
const std::map<std::string, IActionDict& (IAdditionalActions::*)(TActionType)> Create = {
    {"WC", &IAdditionalActions::GetOrCreateWC},
    {"DP", &IAdditionalActions::GetOrCreateDP},
    {"O", &IAdditionalActions::GetOrCreateO},
};
// A step that names a family absent from these maps ends in std::out_of_range from at(), so a new
// family in a sequence needs its entry here first.
const std::map<std::string, void (IAdditionalActions::*)()> Delete = {{"WC", &IAdditionalActions::DeleteWC}};

// Carries out the steps of one sequence on the catalog of an image. Between steps it remembers a
// current action and a current file specification; a step such as "nw" or "af" names no target and
// works on whichever was set last.
class CEdits
{
public:
    explicit CEdits(TypedTesting::CDocumentImage& image)
        : m_image(image), m_catalog(dynamic_cast<CCatalogObjectImpl&>(*image.Cache().GetRoot()))
    {
    }

    void Run(const std::string& step)
    {
        const size_t colon = step.find(':');
        const std::string verb = step.substr(0, colon == std::string::npos ? step.find('=') : colon);
        const std::string rest = colon == std::string::npos ? "" : step.substr(colon + 1);
        // An action that exists already is answered whatever type is asked for: "open:GoToR" after
        // "open:URI" leaves the URI action in place, as one of the sequences expects.
        if (verb == "open")
            m_action = &CActions::GetOrCreate(m_catalog, PdfNames::OpenAction, type(rest), true);
        else if (verb == "aa")
            (aa().*Create.at(rest.substr(0, rest.find(':'))))(type(rest.substr(rest.find(':') + 1)));
        else if (verb == "-aa")
            (aa().*Delete.at(rest))();
        else if (verb == "F" && step == "F")
            m_file = &withFile().GetOrCreateF();
        else if (verb == "F")
        {
            // Position 2 is just after "F=". Both "F" and "F=x" give the verb "F", so the bare
            // form is told apart by the whole step, and it must come first to set the file
            // specification.
            m_file->SetF(step.substr(2).c_str());
            m_file->SetUF(wide(step.substr(2)));
        }
        else if (verb == "-F")
            withFile().RemoveF();
        else if (verb == "nw")
            withFile().SetNewWindow(true);
        else if (verb == "d")
        {
            // Object 3 is the single page of the image that the test builds; a different image
            // would need the number changed here.
            CPageDest dest;
            dest.type = PageDestFit;
            dynamic_cast<IGoToAction&>(*m_action).SetDest(
                *m_catalog.GetTypifiedObject<CPageObjectImpl>(m_image.Object(3)), dest);
        }
        else if (verb == "uri")
            dynamic_cast<IURIActionDict&>(*m_action).SetURI(rest.c_str());
        else if (verb == "win")
            dynamic_cast<ILaunch&>(*m_action).GetOrCreateWin().SetF(bytesOf(rest));
        else if (verb == "T")
            dynamic_cast<IGoToE&>(*m_action).GetOrCreateT().SetN(wide(rest));
        else if (verb == "attach")
            attach(rest.substr(0, rest.find('=')), rest.substr(rest.find('=') + 1));
        else if (verb == "af")
            m_catalog.AddAF(m_file);
        else if (verb == "-attach")
            tree().Remove(wide(rest));
        else
            FAIL() << "unknown step " << step;
    }

private:
    // A name missing from the table becomes ActionUnknown, a type for which no action can be
    // created.
    static TActionType type(const std::string& name)
    {
        return CPdfKeyReader::EnumOfName(Orv::CString(name.c_str()), PdfNames::ActionTypeTable,
                                         ActionUnknown);
    }
    // Throws std::bad_cast when the current action is of a kind without a file, such as a go-to
    // action.
    IActionWithFile& withFile() { return dynamic_cast<IActionWithFile&>(*m_action); }
    // Creates /AA on first use, so even a deleting step leaves the dictionary behind in the
    // catalog.
    CAdditionalActionsImpl& aa()
    {
        return m_catalog.GetOrCreateTypifiedDict<CAdditionalActionsImpl>(PdfNames::AA);
    }
    // Creates the name tree when it is missing, so removing a key from a catalog without
    // attachments is a valid step.
    IPdfNameTreeNode& tree() { return m_catalog.GetOrCreateNames().GetOrCreateEmbeddedFiles(); }
    // Builds the whole chain from the tree's key to the file specification, its /EF entry and the
    // stream. Attaching twice under one key leaves one file with the later bytes: a.txt=v1 and
    // then a.txt=v2 reads back as v2.
    void attach(const std::string& key, const std::string& data)
    {
        IFileSpecification& file = tree().InsertFileSpecification(wide(key));
        file.SetF(key.c_str());
        file.SetUF(wide(key));
        IEmbeddedFileStream& stream = file.GetOrCreateEF(EmbeddedFileF);
        stream.SetSubtype("text/plain");
        // The size is that of the plain data, 1 for "x", and not of the stream as stored.
        stream.GetOrCreateParams().SetSize(static_cast<long long>(data.size()));
        // The bytes are written uncompressed; the /FlateDecode that the sequences expect is not
        // asked for here.
        IPdfObjectStream* bytes = dynamic_cast<CPdfObject*>(stream.GetObjectW())->CreateStream();
        bytes->Write(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
        // Makes the attached file the current one, so that "af" directly after "attach" associates
        // it with the catalog.
        m_file = &file;
    }

    // Held by reference, so the image must outlive the edits.
    TypedTesting::CDocumentImage& m_image;
    CCatalogObjectImpl& m_catalog;
    // Null until the first "open"; steps that dereference it have to come after one.
    IActionDict* m_action = nullptr;
    // Set by "F" and "attach". Neither "-F" nor "-attach" resets it, so a sequence must not use
    // the current file after removing it.
    IFileSpecification* m_file = nullptr;
};

} // namespace

// Each sequence gets a fresh document, is saved over the same path and is then read by qpdf and
// pdfdetach, so the expectations rest on what other programs find in the file and not on the
// wrappers' own getters.
TEST(ActionEdits, SavedSequencesReadBackInQpdf)
{
    if (!HasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    const TestFiles::CTemporaryFolder folder("action-edits");
    const std::filesystem::path& dir = folder.Folder();
    const std::string path = (dir / "out.pdf").string();
    for (const CSequence& sequence : Sequences)
    {
        TypedTesting::CDocumentImage image(
            "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
            "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
            "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>> endobj\n");
        // The root must be set before CEdits is made, because its constructor takes the catalog
        // from the cache.
        image.Cache().SetRoot(image.Object(1));
        CEdits edits(image);
        std::istringstream steps(sequence.steps);
        for (std::string step; steps >> step;)
            edits.Run(step);
        {
            // The inner block closes the file before the tools open it. 65001 is the code page
            // number of UTF-8.
            Orv::CFile output(Orv::MultiByteToUnicode(path.c_str(), int(path.size()), 65001),
                              Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
            Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
            Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
            services->WriteToFile(&image.Document(), params.Get(), output, nullptr);
        }
        int status = -1;
        RunTool({"qpdf", "--check", path}, status);
        EXPECT_EQ(status, 0) << sequence.steps;
        // With exceptions turned off, output that is no JSON gives a discarded value, which the
        // assertion below reports together with the sequence.
        const nlohmann::json shown = nlohmann::json::parse(
            RunTool({"qpdf", "--json", "--json-key=qpdf", "--json-key=attachments", path}, status), nullptr,
            false);
        ASSERT_FALSE(shown.is_discarded()) << sequence.steps;
        // The second element of qpdf's array maps object names to objects; the first holds only
        // general data about the file.
        const nlohmann::json& objects = shown["qpdf"][1];
        // The catalog is found through the trailer, since saving may give it another number than
        // the 1 it had in the image.
        const nlohmann::json& catalog =
            objects["obj:" + objects["trailer"]["value"]["/Root"].get<std::string>()]["value"];
        // The order is fixed as aa, af, open, and absent keys leave no trace, so expected texts
        // must list their parts in that order.
        std::string actions;
        for (const auto& [key, name] :
             {std::pair{"/AA", "aa"}, std::pair{"/AF", "af"}, std::pair{"/OpenAction", "open"}})
            if (catalog.contains(key))
                actions +=
                    (actions.empty() ? "" : " ") + std::string(name) + "=" + describe(catalog[key], objects);
        EXPECT_EQ(actions, sequence.actions) << sequence.steps;
        std::string attachments;
        // The JSON library keeps keys sorted, which is why b.txt attached before a.txt is still
        // expected after it.
        for (const auto& [key, info] : shown["attachments"].items())
        {
            (void)info;
            attachments += (attachments.empty() ? "" : " ") + key + "=" +
                           RunTool({"qpdf", "--show-attachment=" + key, path}, status);
        }
        EXPECT_EQ(attachments, sequence.attachments) << sequence.steps;
        // poppler lists the same files by name.
        std::string listed, line;
        std::istringstream detached(RunTool({"pdfdetach", "-list", path}, status));
        // The heading line with the number of files has no ": " and is passed over; from "1:
        // a.txt" the part after the colon and blank is kept.
        while (std::getline(detached, line))
            if (const size_t colon = line.find(": "); colon != std::string::npos)
                listed += (listed.empty() ? "" : " ") + line.substr(colon + 2);
        // Comparing joined names checks the order as well as the set of files that the two tools
        // see.
        std::string keys;
        for (const auto& [key, info] : shown["attachments"].items())
            keys += (keys.empty() ? "" : " ") + key;
        EXPECT_EQ(listed, keys) << sequence.steps;
    }
}
