/*
 * Checks how action dictionaries are turned into wrappers, created, edited and checked for
 * integrity. Most tests parse a small document whose object 5 is the owner, fetch the action under
 * /A through CActions and compare the wrapper's answers and the owner's text afterwards. A typed
 * lookup picks the wrapper class by /S, while a generic lookup gives one class for all types, and
 * both report the type found in /S. The last test feeds wrong kinds of values to the getters,
 * which must answer empty instead of failing.
 */
#include "NavigationTesting.h"

#include "ActionDictImpl.h"
#include "AdditionalActionsImpl.h"
#include "OutlineObjectsImpl.h"
#include "PageObjectImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Pagewright;
using namespace NavigationTesting;

namespace
{

// The class of a wrapper, shortened: "CGoToRImpl" -> "GoToR".
std::string kind(const IActionDict* action)
{
    // Specific classes are tried before the generic one. A class that fits none of them shows its
    // type name, so that a failed comparison tells what was found.
    if (action == nullptr)
        return "none";
    if (dynamic_cast<const CURIActionDictImpl*>(action))
        return "URI";
    if (dynamic_cast<const CGoToActionDictImpl*>(action))
        return "GoTo";
    if (dynamic_cast<const CGoToRImpl*>(action))
        return "GoToR";
    if (dynamic_cast<const CGoToEImpl*>(action))
        return "GoToE";
    if (dynamic_cast<const CLaunchImpl*>(action))
        return "Launch";
    return dynamic_cast<const CActionDictImpl*>(action) ? "generic" : typeid(*action).name();
}

} // namespace

// Lookup has three outcomes: a wrapper of the matching class, a generic wrapper when /S is
// missing, unknown or of a type without its own class, and null when the value is no dictionary.
TEST(Actions, TheWrapperFollowsS)
{
    struct
    {
        // Entries put into the owner's dictionary; the next field holds further objects that they
        // may refer to.
        const char* holder;
        const char* more;
        const char* wrapper;
        // The expected type as a number. -1 also stands for an /S that is a string: (GoTo) is not
        // the name /GoTo and selects nothing.
        int type;
    } const cases[] = {
        {"/A<</Type/Action>>", "", "generic", -1},
        {"/A<</S/JavaScript/JS(app.alert(1))>>", "", "generic", 13},
        {"/A<</S(GoTo)/D[3 0 R/Fit]>>", "", "generic", -1},
        {"/A<</S/Frobnicate>>", "", "generic", -1},
        {"/A<</S/GoTo/D[3 0 R/Fit]>>", "", "GoTo", 0},
        {"/A<</S/GoToR/F(other.pdf)/D[0/Fit]>>", "", "GoToR", 1},
        {"/A<</S/GoToE/D(x)>>", "", "GoToE", 2},
        {"/A<</S/Launch/F(run.exe)>>", "", "Launch", 3},
        {"/A<</S/URI/URI(https://example.org/)>>", "", "URI", 5},
        {"/A 20 0 R", "20 0 obj <</S 21 0 R/URI(a)>> endobj\n21 0 obj /URI endobj\n", "URI", 5},
        {"/A 20 0 R", "20 0 obj 5 endobj\n", "none", -1},
        {"/A 5", "", "none", -1},
        {"/A 99 0 R", "", "none", -1},
        {"", "", "none", -1},
    };
    for (const auto& c : cases)
    {
        CTwoPages f(c.holder, c.more);
        // References are followed at both levels: /A may point to the action, and /S inside it may
        // point to the name, as the row with objects 20 and 21 shows.
        IActionDict* action = CActions::GetTyped(f.item, PdfNames::A);
        EXPECT_EQ(kind(action), c.wrapper) << c.holder;
        if (action != nullptr)
        {
            EXPECT_EQ(int(action->GetType()), c.type) << c.holder;
        }
        // Asking again must give the same pointer, because callers keep and compare these
        // wrappers.
        EXPECT_EQ(CActions::GetTyped(f.item, PdfNames::A), action) << "cached: " << c.holder;
        // Every other owner sees the generic wrapper whatever /S says; the type comes from /S.
        IActionDict* generic = CActions::GetGeneric(f.item, PdfNames::A);
        // The generic lookup runs on the dictionary that already has a typed wrapper, and must
        // neither return that one nor disagree about whether there is an action.
        EXPECT_EQ(generic == nullptr, action == nullptr) << c.holder;
        if (generic != nullptr)
        {
            EXPECT_EQ(kind(generic), "generic") << c.holder;
            EXPECT_EQ(int(generic->GetType()), c.type) << c.holder;
        }
    }
}

// Runs through the 18 types in both modes and then tries values outside the range. The position in
// the array of names is the numeric type, so the order of that array matters.
TEST(Actions, GetOrCreateMakesEveryTypeAndRefusesUnknownOnesUntouched)
{
    const char* const names[] = {"GoTo",       "GoToR",     "GoToE",      "Launch",     "Thread",
                                 "URI",        "Sound",     "Movie",      "Hide",       "Named",
                                 "SubmitForm", "ResetForm", "ImportData", "JavaScript", "SetOCGState",
                                 "Rendition",  "Trans",     "GoTo3DView"};
    // Only the first six types are looked up here. Thread, at 4, has no class of its own, and
    // types from 6 upwards are generic without a lookup.
    const char* const wrappers[] = {"GoTo", "GoToR", "GoToE", "Launch", "generic", "URI"};
    for (int type = 0; type < 18; ++type)
    {
        for (bool typed : {true, false})
        {
            CTwoPages f("/Keep 1");
            IActionDict& action = CActions::GetOrCreate(f.item, PdfNames::A, TActionType(type), typed);
            // The new dictionary is written directly into the owner, after the entries already
            // there, and holds nothing but /Type and /S.
            EXPECT_EQ(f.Body(5), std::string("<</Keep 1 /A <</Type /Action /S /") + names[type] + ">>>>");
            EXPECT_EQ(int(action.GetType()), type) << names[type];
            EXPECT_EQ(kind(&action), typed && type < 6 ? wrappers[type] : "generic") << names[type];
            // An existing action is answered whatever type is asked for.
            EXPECT_EQ(&CActions::GetOrCreate(f.item, PdfNames::A, ActionURI, typed), &action);
            // This callback answers 0, which would make the check fail on a report about the
            // class; a newly made action must pass without any report.
            TypedTesting::CRecordingCallback callback(0);
            EXPECT_TRUE(dynamic_cast<CPdfTypifiedItem&>(action).CheckTypifiedDict(callback)) << names[type];
            EXPECT_EQ(callback.Reports(), "") << names[type];
        }
    }
    // -1 and 18 lie just outside the valid range 0 to 17. The owner's unchanged text proves that
    // the type is tested before anything is written.
    for (int type : {-1, 18, 1000})
    {
        CTwoPages f("/Keep 1");
        ORV_EXPECT_INTERNAL_ERROR(CActions::GetOrCreate(f.item, PdfNames::A, TActionType(type), true));
        EXPECT_EQ(f.Body(5), "<</Keep 1>>");
    }
    // The owners that create actions: outline items (typed) and additional actions (generic).
    CTwoPages f("/AA<<>>", "20 0 obj <</Type/Outlines>> endobj\n");
    // The outline root is object 20, fetched through the same cache that serves the owner.
    auto& root = f.item.GetOrCreateTypifiedObject<COutlineRootObjectImpl>(f.image.Object(20));
    IOutlineItemObject* item = root.AddChild();
    // Looking does not create: the item has no action until GetOrCreateAction is called, and
    // afterwards the getter answers the same wrapper.
    EXPECT_EQ(item->GetAction(), nullptr);
    IActionDict& goTo = item->GetOrCreateAction(ActionGoTo);
    EXPECT_EQ(kind(&goTo), "GoTo");
    EXPECT_EQ(item->GetAction(), &goTo);
    auto* aa = f.item.GetTypifiedDict<CAdditionalActionsImpl>(Orv::CString("AA"));
    ASSERT_NE(aa, nullptr);
    IActionDict& js = aa->GetOrCreateWC(ActionJavaScript);
    EXPECT_EQ(kind(&js), "generic");
    EXPECT_EQ(f.Body(5), "<</AA <</WC <</Type /Action /S /JavaScript>>>>>>");
    // The refused type must leave no empty /E behind, so the text is compared again with the one
    // from before the call.
    ORV_EXPECT_INTERNAL_ERROR(aa->GetOrCreateE(ActionUnknown));
    EXPECT_EQ(f.Body(5), "<</AA <</WC <</Type /Action /S /JavaScript>>>>>>");
}

TEST(Actions, AdditionalActionsFamilies)
{
    // One entry for each situation: a direct action, an indirect one, an array, an unknown key and
    // a dangling reference.
    CTwoPages f("/AA<</E<</S/URI/URI(a)>>/C 20 0 R/K[1]/Foo 1/X 99 0 R>>",
                "20 0 obj <</S/JavaScript/JS(x)>> endobj\n");
    auto* aa = f.item.GetTypifiedDict<CAdditionalActionsImpl>(Orv::CString("AA"));
    ASSERT_NE(aa, nullptr);
    ASSERT_NE(aa->GetE(), nullptr);
    EXPECT_EQ(kind(aa->GetE()), "generic");
    // The wrapper is generic, yet the type still comes from /S.
    EXPECT_EQ(aa->GetE()->GetType(), ActionURI);
    EXPECT_EQ(aa->GetK(), nullptr) << "an array is no action";
    EXPECT_EQ(aa->GetX(), nullptr) << "dangling";
    EXPECT_EQ(aa->GetD(), nullptr);
    // An existing non-dictionary is replaced only when asked to create.
    EXPECT_EQ(aa->GetOrCreateK(ActionJavaScript).GetType(), ActionJavaScript);
    EXPECT_NE(aa->GetC(), nullptr);
    EXPECT_EQ(aa->GetC(), aa->GetJavaScriptC()) << "one key, two names";
    // Only the key /C in the additional actions is removed; object 20, which it referred to, must
    // survive because others may refer to it.
    aa->DeleteJavaScriptC();
    EXPECT_EQ(aa->GetC(), nullptr);
    EXPECT_EQ(f.Body(20), "<</S /JavaScript /JS (x)>>") << "the action object stays";
    // There is no /WC here, so this deletion must simply do nothing.
    aa->DeleteWC();
    // By now /K has become a proper action and /C is gone, so the unknown key is the only thing
    // reported; the dangling /X counts as absent.
    TypedTesting::CRecordingCallback callback(2);
    EXPECT_TRUE(aa->CheckIntegrity(callback));
    EXPECT_EQ(callback.Reports(), "2,0,Foo in AdditionalActions");
    EXPECT_EQ(aa->GetMinVersion(), PdfVersion11);
    // A URI action reached through additional actions: the generic key table does not know /URI.
    TypedTesting::CRecordingCallback uri(2);
    EXPECT_TRUE(aa->GetE()->CheckIntegrity(uri));
    EXPECT_EQ(uri.Reports(), "2,0,URI in GeneralAction");
}

// Covers the reports of the typed wrappers, the version an action asks for, and how the callback's
// answer decides the result of a check.
TEST(Actions, ChecksAndVersions)
{
    struct
    {
        const char* action;
        // The version of the document. A Launch action is reported at 0 and accepted at 1, a GoToE
        // action is reported at 5 and accepted at 6.
        int version;
        const char* reports;
        // What the action needs, whatever the version of its document: /Next lifts a Launch action
        // from PdfVersion11 to PdfVersion12 even though its value 5 is of the wrong kind.
        TPdfFileVersion minVersion;
    } const cases[] = {
        {"<</S/URI/URI(a)/Type/Action>>", 7, "", PdfVersion10},
        {"<</Type/Annot/S/URI/URI(a)>>", 7, "0,3,URIAction", PdfVersion10},
        {"<</S/URI>>", 7, "0,4,URI in URIAction", PdfVersion10},
        {"<</S/Launch/F(a)/Type/Action>>", 0, "1,2,Launch", PdfVersion11},
        {"<</S/Launch/F(a)/Type/Action>>", 1, "", PdfVersion11},
        {"<</S/GoToR/D[0/Fit]/F(a)/NewWindow true/Type/Action>>", 7, "", PdfVersion11},
        {"<</S/GoToR/D[0/Fit]/IsMap true>>", 7, "2,0,IsMap in GoToR", PdfVersion11},
        {"<</S/GoToE/D(a)/T<</R/C/N(x)>>>>", 5, "1,2,GoToE", PdfVersion16},
        {"<</S/GoToE/D(a)/Next<</S/URI/URI(b)>>>>", 6, "", PdfVersion16},
        {"<</S/Launch/Next 5>>", 1, "1,1,Next in Launch", PdfVersion12},
    };
    for (const auto& c : cases)
    {
        TypedTesting::CDocumentImage image("1 0 obj <</A " + std::string(c.action) + ">> endobj\n",
                                           c.version);
        // The owner is a plain test wrapper around object 1, since the lookup needs only a
        // dictionary and the cache.
        TypedTesting::CTestPlain owner(image.Object(1)->GetObjectBody()->AsDict(), image.Cache());
        IActionDict* action = CActions::GetTyped(owner, PdfNames::A);
        ASSERT_NE(action, nullptr) << c.action;
        TypedTesting::CRecordingCallback callback(2);
        // The result is not looked at here; the callback answers 2, and the comparison is on what
        // it recorded.
        action->CheckIntegrity(callback);
        EXPECT_EQ(callback.Reports(), c.reports) << c.action << " at version " << c.version;
        EXPECT_EQ(action->GetMinVersion(), c.minVersion) << c.action;
    }
    // A typed wrapper answers its own type whatever /S says, and its class check reports the /S.
    TypedTesting::CDocumentImage mismatch("1 0 obj <</A <</S/GoTo/URI(a)>>>> endobj\n");
    TypedTesting::CTestPlain holder(mismatch.Object(1)->GetObjectBody()->AsDict(), mismatch.Cache());
    // Asking for a class by name skips the choice by /S, so a URI wrapper ends up on a dictionary
    // that says /GoTo.
    CURIActionDictImpl* uri = holder.GetTypifiedDict<CURIActionDictImpl>(PdfNames::A);
    ASSERT_NE(uri, nullptr);
    EXPECT_EQ(uri->GetType(), ActionURI);
    EXPECT_EQ(std::string(uri->GetURI().c_str()), "a");
    TypedTesting::CRecordingCallback reports(2);
    // The check returns true although it reports the mismatch, because the callback answers 2.
    EXPECT_TRUE(uri->CheckIntegrity(reports));
    EXPECT_EQ(reports.Reports(), "0,3,URIAction");
    // The class check passes exactly when the callback answers non-zero.
    TypedTesting::CDocumentImage image("1 0 obj <</A <</S/GoTo/Type/Link/D[0/Fit]>>>> endobj\n");
    TypedTesting::CTestPlain owner(image.Object(1)->GetObjectBody()->AsDict(), image.Cache());
    IActionDict* goTo = CActions::GetTyped(owner, PdfNames::A);
    // The dictionary's /Type is /Link, which the class check objects to. The same action fails
    // with an answer of 0 and passes with 2, so the callback has the last word.
    EXPECT_FALSE(goTo->CheckIntegrity(TypedTesting::CRecordingCallback(0)));
    EXPECT_TRUE(goTo->CheckIntegrity(TypedTesting::CRecordingCallback(2)));
}

// Reads each form of /D through both kinds of action, since a go-to action and a remote one may
// judge the same value differently.
TEST(Actions, DestinationsOfGoToAndRemoteGoTo)
{
    struct
    {
        const char* d;
        // The two kinds differ for one row only: an indirect array is followed by a go-to action
        // but is unusable to a remote one.
        int local;  // kind through a go-to action
        int remote; // kind through a remote go-to action
        // The view type as text, which the go-to action reads even where the page is a mere
        // number: [2/FitH 5] gives "2". Without an array that names a view it is "-1".
        const char* view;
    } const cases[] = {
        {"[3 0 R/XYZ 10 20 0]", DestinationThisDocument, DestinationThisDocument, "0"},
        {"20 0 R", DestinationThisDocument, DestinationUnusable, "0"},
        {"[2/FitH 5]", DestinationOtherDocument, DestinationOtherDocument, "2"},
        {"(Chapter)", DestinationNamed, DestinationNamed, "-1"},
        {"/Chapter", DestinationNamed, DestinationNamed, "-1"},
        {"[]", DestinationUnusable, DestinationUnusable, "-1"},
    };
    for (const auto& c : cases)
    {
        for (const char* s : {"GoTo", "GoToR"})
        {
            CTwoPages f(std::string("/A<</S/") + s + "/D " + c.d + ">>",
                        "20 0 obj [3 0 R/XYZ 10 20 0] endobj\n");
            IActionDict* action = CActions::GetTyped(f.item, PdfNames::A);
            // GetD hands out an object that the caller holds in a smart pointer, unlike the
            // wrappers, which are plain pointers.
            Orv::CPtr<IPdfDestination> d = std::string(s) == "GoTo"
                                               ? dynamic_cast<IGoToAction*>(action)->GetD()
                                               : dynamic_cast<IGoToR*>(action)->GetD();
            ASSERT_TRUE(d) << c.d;
            EXPECT_EQ(d->GetDestinationType(), std::string(s) == "GoTo" ? c.local : c.remote)
                << s << " " << c.d;
        }
        CTwoPages f(std::string("/A<</S/GoTo/D ") + c.d + ">>", "20 0 obj [3 0 R/XYZ 10 20 0] endobj\n");
        auto* goTo = dynamic_cast<IGoToAction*>(CActions::GetTyped(f.item, PdfNames::A));
        EXPECT_EQ(std::to_string(int(goTo->GetDest().type)), c.view) << c.d;
        // A page object is found only when the array begins with a page reference; a page number,
        // a name or an empty array gives null.
        const bool page = c.local == DestinationThisDocument;
        EXPECT_EQ(goTo->GetDestPage(),
                  page ? f.item.GetTypifiedObject<CPageObjectImpl>(f.image.Object(3)) : nullptr)
            << c.d;
    }
    // The copy does not follow later edits; SetDest writes a fresh array.
    CTwoPages f("/A<</S/GoTo/D[3 0 R/Fit]>>");
    auto* goTo = dynamic_cast<IGoToAction*>(CActions::GetTyped(f.item, PdfNames::A));
    // Taken before the edit on purpose, to be compared after it: the old destination still says
    // Fit while the action already holds FitH 700.
    Orv::CPtr<IPdfDestination> before = goTo->GetD();
    CPageDest dest;
    dest.type = PageDestFitH;
    dest.top = 700;
    goTo->SetDest(*f.item.GetTypifiedObject<CPageObjectImpl>(f.image.Object(4)), dest);
    EXPECT_EQ(f.Body(5), "<</A <</S /GoTo /D [4,0R /FitH 700]>>>>");
    EXPECT_EQ(before->GetPageDestination().type, PageDestFit);
    // Object 4 is the second page, and page indexes start at 0.
    EXPECT_EQ(goTo->GetD()->GetInternalPageIndex(&f.image.Document()), 1);
}

TEST(Actions, FileSpecificationOfRemoteActions)
{
    // The /F of the action afterwards, the value of the file specification's object, and whether the
    // object it started from is untouched.
    struct
    {
        const char* f;
        // Only a string, direct or behind a reference, is answered as text; a dictionary gives an
        // empty string even if it has an /F inside.
        const char* asString;
        // "@" means that /F must refer to whatever object the file specification ended up in; any
        // other text is the exact reference that must be kept.
        const char* after;
        // A string becomes the /F of a new dictionary with /Type, while an existing dictionary is
        // taken over as it is, without an added /Type.
        const char* spec;
    } const cases[] = {
        {"", "", "@", "<</Type /Filespec>>"},
        {"/F(other.pdf)", "other.pdf", "@", "<</Type /Filespec /F (other.pdf)>>"},
        {"/F<</F(b.pdf)/UF(b.pdf)>>", "", "@", "<</F (b.pdf) /UF (b.pdf)>>"},
        {"/F 20 0 R", "", "20,0R", "<</Type /Filespec /F (c.pdf)>>"},
        {"/F 21 0 R", "d.pdf", "@", "<</Type /Filespec /F (d.pdf)>>"},
        {"/F 22 0 R", "", "@", "<</Type /Filespec>>"},
        {"/F 99 0 R", "", "@", "<</Type /Filespec>>"},
        {"/F 7", "", "@", "<</Type /Filespec>>"},
    };
    const char* objects = "20 0 obj <</Type/Filespec/F(c.pdf)>> endobj\n21 0 obj (d.pdf) endobj\n"
                          "22 0 obj [1 2] endobj\n";
    for (const char* s : {"GoToR", "GoToE", "Launch"})
        for (const auto& c : cases)
        {
            CTwoPages f(std::string("/A<</S/") + s + c.f + ">>", objects);
            auto* action = dynamic_cast<IActionWithFile*>(CActions::GetTyped(f.item, PdfNames::A));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(std::string(action->GetFAsString().c_str()), c.asString) << c.f;
            // Read before the creating call, so that the row with an indirect dictionary can prove
            // that no second wrapper is made for it.
            IFileSpecification* before = action->GetF();
            IFileSpecification& spec = action->GetOrCreateF();
            EXPECT_EQ(action->GetF(), &spec) << s << c.f;
            if (std::string(c.after) != "@")
            {
                EXPECT_EQ(before, &spec) << "the same file specification: " << c.f;
            }
            CPdfObject* object = dynamic_cast<CFileSpecificationImpl&>(spec).Object();
            ASSERT_NE(object, nullptr) << "always indirect: " << c.f;
            // Built in the form in which the test prints references: object 23 gives "23,0R".
            const std::string ref = std::to_string(object->GetRefNumber()) + ",0R";
            const std::string body = f.Body(5);
            // The text after "/F " is cut to the length of the reference, which leaves out the
            // entries behind it. "/F " first occurs as the action's own key, because the file
            // specification is only referred to.
            EXPECT_EQ(body.substr(body.find("/F ") + 3, ref.size()),
                      std::string(c.after) == "@" ? ref : c.after)
                << c.f;
            EXPECT_EQ(f.image.Describe(object->GetObjectBody()), c.spec) << s << c.f;
            // What /F referred to and was no dictionary stays as it was.
            EXPECT_EQ(f.Body(21), "(d.pdf)");
            EXPECT_EQ(f.Body(22), "[1 2]");
            // A second call must find what the first one made instead of wrapping it once more.
            EXPECT_EQ(&action->GetOrCreateF(), &spec);
            action->RemoveF();
            EXPECT_EQ(action->GetF(), nullptr);
        }
}

// Goes through a GoToE action with a nested target first and a Launch action with its parameters
// after that, reading values, replacing them and comparing the owner's text at the end of each
// part.
TEST(Actions, TargetsLaunchParametersAndNewWindow)
{
    CTwoPages f("/A<</S/GoToE/NewWindow 1/T<</R/C/N(doc.pdf)/P 3/A(note)/T[1]>>>>", "");
    auto* goToE = dynamic_cast<IGoToE*>(CActions::GetTyped(f.item, PdfNames::A));
    ASSERT_NE(goToE, nullptr);
    EXPECT_FALSE(goToE->GetNewWindow()) << "an integer is no boolean";
    // Setting replaces the integer, so the final text holds /NewWindow true in the same place.
    goToE->SetNewWindow(true);
    EXPECT_TRUE(goToE->GetNewWindow());
    ITarget* target = goToE->GetT();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(int(target->GetR()), 1);
    EXPECT_EQ(text(target->GetN()), "doc.pdf");
    // /P and /A may each be a number or a text, and each getter answers for its own kind only: /P
    // 3 gives 3 as a number and an empty text, /A (note) gives the text and -1.
    EXPECT_EQ(target->GetPAsInteger(), 3);
    EXPECT_EQ(text(target->GetP()), "");
    EXPECT_EQ(text(target->GetA()), "note");
    EXPECT_EQ(target->GetAAsInteger(), -1);
    EXPECT_EQ(target->GetT(), nullptr);
    // The array under /T reads as no target, but creating replaces it with a dictionary, as the
    // text below shows.
    ITarget& nested = target->GetOrCreateT();
    nested.SetR(TPdfDict_Target_Relationship(0));
    // The valid values are 0 for /P and 1 for /C, so -1 and 2 are the nearest ones that must be
    // refused.
    ORV_EXPECT_INTERNAL_ERROR(nested.SetR(TPdfDict_Target_Relationship(-1)));
    ORV_EXPECT_INTERNAL_ERROR(nested.SetR(TPdfDict_Target_Relationship(2)));
    EXPECT_EQ(f.Body(5), "<</A <</S /GoToE /NewWindow true /T <</R /C /N (doc.pdf) /P 3 /A (note) /T <</R "
                         "/P>>>>>>>>");
    CTwoPages g("/A<</S/Launch/Win<</F(cmd.exe)/P(/c del)>>>>");
    auto* launch = dynamic_cast<ILaunch*>(CActions::GetTyped(g.item, PdfNames::A));
    ASSERT_NE(launch, nullptr);
    ILaunchParameters* win = launch->GetWin();
    ASSERT_NE(win, nullptr);
    Orv::CArray<unsigned char> bytes;
    EXPECT_TRUE(win->GetF(bytes));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize())),
              "cmd.exe");
    // A missing key answers false and does not clear the array, so callers must test the result:
    // the 7 bytes still there are the "cmd.exe" of the previous call.
    EXPECT_FALSE(win->GetD(bytes));
    EXPECT_EQ(bytes.GetSize(), 7) << "left alone";
    EXPECT_EQ(std::string(win->GetO().c_str()), "");
    win->SetO("open");
    win->RemoveP();
    EXPECT_EQ(g.Body(5), "<</A <</S /Launch /Win <</F (cmd.exe) /O (open)>>>>>>");
    launch->RemoveWin();
    EXPECT_EQ(launch->GetWin(), nullptr);
    // After the removal the first call creates /Win and the second finds it; the new dictionary is
    // empty, without even a /Type.
    EXPECT_EQ(&launch->GetOrCreateWin(), &launch->GetOrCreateWin());
    EXPECT_EQ(g.Body(5), "<</A <</S /Launch /Win <<>>>>>>");
}

TEST(Actions, MalformedValuesReadAsAbsent)
{
    // Every key of every wrapper holds the same value of a wrong kind, a dangling reference or a
    // reference to itself; the getters answer empty and never fail.
    for (const char* filler : {"5", "[1]", "99 0 R", "(s)", "/N", "null", "20 0 R", "true", "[]"})
    {
        const std::string v = filler;
        std::string keys;
        // Has to name the keys that the getters below read. /E is missing on purpose, because it
        // is added separately with a fixed value and must not occur twice.
        for (const char* key :
             {"D",   "F",   "NewWindow", "T",      "Win",    "URI", "R", "N",    "P",
              "A",   "O",   "EF",        "RF",     "UF",     "FS",  "V", "Desc", "AFRelationship",
              "DOS", "Mac", "Unix",      "Params", "Subtype"})
            keys += std::string("/") + key + " " + v;
        for (const char* s : {"GoTo", "GoToR", "GoToE", "Launch", "URI"})
        {
            // Object 20 holds the same entries, so with the filler "20 0 R" each of its keys
            // refers back to the object itself and a getter that followed references without limit
            // would not return.
            CTwoPages f(std::string("/A<</S/") + s + keys + ">>/AA<<" + keys + "/E 20 0 R>>",
                        "20 0 obj <<" + keys + ">> endobj\n");
            IActionDict* action = CActions::GetTyped(f.item, PdfNames::A);
            ASSERT_NE(action, nullptr) << s << " " << filler;
            if (auto* goTo = dynamic_cast<IGoToAction*>(action))
            {
                // Even "[1]" gives no destination, since it has a page number but no view.
                EXPECT_EQ(goTo->GetDest().type, PageDestUnknown) << filler;
                EXPECT_EQ(goTo->GetDestPage(), nullptr) << filler;
                // Here and below, calls whose result is dropped are only required to return.
                goTo->GetD();
            }
            if (auto* uri = dynamic_cast<IURIActionDict*>(action))
            {
                // Of all the fillers only the string is a valid URI.
                EXPECT_EQ(std::string(uri->GetURI().c_str()), v == "(s)" ? "s" : "") << filler;
            }
            if (auto* file = dynamic_cast<IActionWithFile*>(action))
            {
                EXPECT_EQ(file->GetNewWindow(), v == "true") << filler;
                if (IFileSpecification* spec = file->GetF())
                {
                    // Under "20 0 R" the key leads to a dictionary, which is the one kind of value
                    // accepted for /EF and /RF.
                    EXPECT_EQ(spec->GetEF(EmbeddedFileF) != nullptr, v == "20 0 R") << filler;
                    EXPECT_EQ(spec->GetRF(EmbeddedFileUF) != nullptr, v == "20 0 R") << filler;
                    // The filler "/N" is a name but no known relationship, so it too must read as
                    // -1; the same holds for /R of the target below.
                    EXPECT_EQ(int(spec->GetAFRelationship()), -1) << filler;
                    spec->GetUF();
                    spec->GetDesc();
                    spec->GetDOS();
                    spec->GetV();
                }
            }
            if (auto* remote = dynamic_cast<IGoToR*>(action))
                remote->GetD();
            if (auto* embedded = dynamic_cast<IGoToE*>(action))
                if (ITarget* target = embedded->GetT())
                {
                    EXPECT_EQ(int(target->GetR()), -1) << filler;
                    // The one filler of the right kind is 5; the others give -1, the answer for an
                    // absent number.
                    EXPECT_EQ(target->GetPAsInteger(), v == "5" ? 5 : -1) << filler;
                    target->GetN();
                    target->GetA();
                    target->GetT();
                }
            if (auto* launch = dynamic_cast<ILaunch*>(action))
                if (ILaunchParameters* win = launch->GetWin())
                {
                    Orv::CArray<unsigned char> bytes;
                    win->GetF(bytes);
                    win->GetO();
                }
            auto* aa = f.item.GetTypifiedDict<CAdditionalActionsImpl>(Orv::CString("AA"));
            ASSERT_NE(aa, nullptr);
            // Only the reference to a dictionary leads to an action.
            EXPECT_EQ(aa->GetD() != nullptr, v == "20 0 R") << filler;
            EXPECT_EQ(aa->GetO() != nullptr, v == "20 0 R") << filler;
            ASSERT_NE(aa->GetE(), nullptr) << filler;
            // Object 20 is a dictionary and therefore an action, but it has no /S, so its type is
            // unknown.
            EXPECT_EQ(int(aa->GetE()->GetType()), -1) << filler;
            // Neither results nor reports are compared: the checks just have to come to an end on
            // these values, the self-reference included.
            TypedTesting::CRecordingCallback callback(2);
            action->CheckIntegrity(callback);
            aa->CheckIntegrity(callback);
        }
    }
}
