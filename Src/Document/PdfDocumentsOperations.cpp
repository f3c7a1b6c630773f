/*
 * Copies pages, catalog entries, outline items and embedded files from one document into another,
 * or into a new document made from a single page. The public operations first set m_target and
 * m_source, and the private helpers read these two members, so a helper called before them has
 * nothing valid to work on. The target recognises what it already took from a source by the source
 * object's unique id; where such an id would clash, the source, or just the page, is cloned under
 * new identities first. Most operations check both documents before the first change, then merge
 * structure and catalog, and bring the referenced objects with a copy call of their own.
 */
#include "PdfDocumentsOperations.h"

#include "CatalogObjectImpl.h"
#include "IPdfSavingParams.h"
#include "IPdfServices.h"
#include "InteractiveFactoryImpl.h"
#include "NamesObjectImpl.h"
#include "OutlineObjectsImpl.h"
#include "PageObjectImpl.h"
#include "PagesObjectImpl.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfNameTreeNode.h"
#include "PdfNames.h"
#include "PdfSyntaxFormatting.h"
#include "PdfValueVisitor.h"
#include "PdfValues.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Pagewright
{

namespace
{

// The default-state lists of optional content.
const Orv::CString defaultOn("ON");
const Orv::CString defaultOff("OFF");

// Gives null both for a null document and for an implementation of the interface that is not a
// CPdfDocument; setDocuments and setPageDocuments tell the two cases apart where it matters.
CPdfDocument* libraryDocument(const IPdfDocument* document)
{
    // Reading a document loads objects; it does not change what the document is.
    return dynamic_cast<CPdfDocument*>(const_cast<IPdfDocument*>(document));
}

// Points the references of copied bodies at the copies: each reference that leads, in the source, to a
// copied object gets the reference target of that object's copy.
class CReferenceRenamer : public CPdfValueVisitor
{
public:
    CReferenceRenamer(const CPdfDocument& source, const std::unordered_map<long long, long long>& targets)
        : CPdfValueVisitor(&source), m_source(source), m_targets(targets)
    {
    }

protected:
    bool UniqueVisitReference(const CPdfObjRef* reference) override
    {
        // A freshly cloned body still carries the source's targets, so its references are resolved
        // in the source and not in the document that holds the copy.
        const CPdfObject* object = reference->GetObjectW(&m_source);
        // A reference that leads nowhere is treated like one to an object that was not copied:
        // both end up at end() and keep their target.
        const auto found = object != nullptr ? m_targets.find(object->GetUniqueId()) : m_targets.end();
        if (found != m_targets.end())
            const_cast<CPdfObjRef*>(reference)->SetTargetId(found->second);
        return false; // the copies are renamed one by one
    }

private:
    // Both members are references, so the source and the map must outlive the renamer.
    const CPdfDocument& m_source;
    const std::unordered_map<long long, long long>& m_targets;
};

// Copies of the objects in the document, each with an identity of its own: references among the objects
// lead to the copies, the others still to what they named. The copies come in the objects' order.
std::vector<CPdfObject*> renamedCopies(const CPdfDocument& source, const std::vector<CPdfObject*>& objects,
                                       CPdfDocument& into)
{
    // Maps the unique id of an original to the reference target id of its copy. These are two
    // kinds of id: the first finds an object, the second is what a reference stores.
    std::unordered_map<long long, long long> targets;
    std::vector<CPdfObject*> copies;
    for (CPdfObject* object : objects)
    {
        // The list keeps raw pointers after this smart pointer is gone, so the copies live only as
        // long as the receiving document holds them.
        Orv::CPtr<CPdfObject> made = object->CloneInto(into);
        targets.emplace(object->GetUniqueId(), made->GetRefTargetId());
        copies.push_back(made.Get());
    }
    // Renaming waits until every clone exists. If A refers to B and B back to A, the target of B's
    // copy is not known yet while A is being cloned, so a single pass would leave A's copy
    // pointing at the old B.
    CReferenceRenamer renamer(source, targets);
    for (CPdfObject* made : copies)
        renamer.VisitValue(made->GetObjectBody());
    // Position i is the copy of objects[i]. makeSourceIndependent finds the catalog's copy by that
    // position, and independentPageObject takes the first one as the page, so the order must not
    // change.
    return copies;
}

// The object a value references, or null.
CPdfObject* referencedObject(const CPdfValue* value, const CPdfDocument& document)
{
    // A direct value gives null just as a dangling reference does; callers take null to mean that
    // there is no separate object to follow.
    return value != nullptr && value->GetValueType() == pdfRef ? value->AsRef()->GetObjectW(&document)
                                                               : nullptr;
}

// Accepts a const value but returns a dictionary that can be written. mergeNamesAPEntry uses this
// to edit the target in place, so a result taken from the source must only be read.
CPdfDictionary* resolvedDict(const CPdfValue* value, const CPdfDocument& document)
{
    return value != nullptr ? const_cast<CPdfValue*>(value)->AsDict(&document) : nullptr;
}

const CPdfArray* resolvedArray(const CPdfValue* value, const CPdfDocument& document)
{
    return value != nullptr ? const_cast<CPdfValue*>(value)->AsArray(&document) : nullptr;
}

// The items of an outline node from /First along /Next, each once.
std::vector<CPdfObject*> outlineChildren(const CPdfDictionary& node, const CPdfDocument& document)
{
    std::vector<CPdfObject*> children;
    // Ends a /Next chain that runs in a circle: for A to B and back to A, the second insert of A
    // fails and the result is A, B.
    std::unordered_set<long long> seen;
    for (CPdfObject* item = referencedObject(node.GetValue(PdfNames::First), document);
         item != nullptr && seen.insert(item->GetUniqueId()).second;)
    {
        const CPdfDictionary* dict = resolvedDict(item->GetObjectBody(), document);
        // An item whose body is no dictionary ends the list and is left out of it, so every object
        // returned here resolves to a dictionary.
        if (dict == nullptr)
            break;
        children.push_back(item);
        item = referencedObject(dict->GetValue(PdfNames::Next), document);
    }
    return children;
}

// Every outline item below the node, each once.
void collectOutlineItems(const CPdfDictionary& node, const CPdfDocument& document,
                         std::unordered_set<long long>& items)
{
    // Uses its own stack in place of recursion, so a deeply nested outline does not deepen the
    // call stack.
    std::vector<const CPdfDictionary*> pending{&node};
    while (!pending.empty())
    {
        const CPdfDictionary* current = pending.back();
        pending.pop_back();
        // Only an item seen for the first time is pushed, which ends the walk even if a child
        // leads back to its ancestor. The pushed dictionary is not null, since outlineChildren
        // lists only items that have one.
        for (CPdfObject* child : outlineChildren(*current, document))
            if (items.insert(child->GetUniqueId()).second)
                pending.push_back(resolvedDict(child->GetObjectBody(), document));
    }
}

// Whether the target holds one of the objects.
bool holdsAny(CPdfDocument& target, const std::unordered_set<long long>& objects)
{
    // One held item is enough to decide, as the caller then clones the whole source and not single
    // items.
    for (const long long id : objects)
        if (target.GetObjectsManager().HasObjectById(id))
            return true;
    return false;
}

// Whether what the target takes of the source stays under the source's encryption: a source opened with
// its user password only may not give its objects to a document that is not encrypted with its key.
bool keepsEncryptionOf(const CPdfDocument& target, const CPdfDocument& source)
{
    const CPdfCryptionInfo* own = source.GetCryptionInfo();
    // These cases need no key comparison. In what remains the source is encrypted and not fully
    // opened, so a target without encryption gives false, as does one with a different file key.
    if (&target == &source || own == nullptr || source.GetDocumentAccessMode() == AccessFull)
        return true;
    const CPdfCryptionInfo* into = target.GetCryptionInfo();
    return into != nullptr && AreKeysEqual(into->FileKey, own->FileKey);
}

} // namespace

CPdfDocumentsOperations::CPdfDocumentsOperations(Orv::CPtr<IPdfProcessingCallback> callback)
    : m_callback(std::move(callback))
{
}

CPdfDocumentsOperations::~CPdfDocumentsOperations() = default;

// --- documents --------------------------------------------------------------------------------------

bool CPdfDocumentsOperations::setDocuments(IPdfDocument* target, const IPdfDocument* source)
{
    // A null target, a target of another implementation and a null source all give false, while a
    // source of another implementation is an internal error. m_target is assigned before these
    // tests, so after false the members do not describe a usable pair.
    m_target = libraryDocument(target);
    if (m_target == nullptr || source == nullptr)
        return false;
    m_source = libraryDocument(source);
    if (m_source == nullptr)
        ORV_INTERNAL_ERROR();
    // Checked here, before the operations that come through this method touch the target.
    if (!keepsEncryptionOf(*m_target, *m_source))
        Orv::GenerateCheck(ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED);
    return true;
}

// Stricter about the target than setDocuments: for the page operations a null or foreign target is
// an internal error and not a plain false. A null source still gives false.
bool CPdfDocumentsOperations::setPageDocuments(IPdfDocument* target, const IPdfDocument* source)
{
    if (libraryDocument(target) == nullptr)
        ORV_INTERNAL_ERROR();
    return setDocuments(target, source);
}

// Clones every object of the source into a private document and makes that the source. The clones
// have ids the target does not know, so they are copied as new objects instead of being taken for
// ones it holds.
void CPdfDocumentsOperations::makeSourceIndependent()
{
    CPdfDocument& source = *m_source;
    m_independentSource = CInteractiveFactoryImpl::CreateDocument();
    std::vector<CPdfObject*> objects;
    CPdfObjectsManager& manager = source.GetObjectsManager();
    for (int position = manager.GetFirstPosition(); position != -1;
         position = manager.GetNextPosition(position))
        if (CPdfObject* object = manager.GetObjectW(position))
            objects.push_back(object);
    // All objects go in one call so that references among them lead to clones; splitting the list
    // would leave references from one half to the originals of the other.
    const std::vector<CPdfObject*> copies = renamedCopies(source, objects, *m_independentSource);
    const CPdfObjRef* root = source.GetTypifiedContainer().GetRootRef();
    // The catalog's clone is located by the original's position in the list. A missing or dangling
    // root searches for null, which the list never contains, and so ends in the error below.
    const auto found =
        std::find(objects.begin(), objects.end(), root != nullptr ? root->GetObjectW(&source) : nullptr);
    if (found == objects.end())
        ORV_INTERNAL_ERROR();
    CTypifiedObjectsContainer& container = m_independentSource->GetTypifiedContainer();
    container.SetRoot(copies[size_t(found - objects.begin())]);
    // raiseVersion later reads the version from m_source, which is this new document by then.
    container.SetVersion(source.GetTypifiedContainer().GetVersion());
    // m_source is a plain pointer into what m_independentSource owns. Pages and dictionaries
    // fetched earlier still belong to the old source and must be fetched again, as MergeOutlines
    // does with its outline root.
    m_source = m_independentSource.Get();
}

bool CPdfDocumentsOperations::sourceSharesObjects() const
{
    if (m_source == m_target)
        return true;
    // The whole source is walked when nothing is shared; the first common id ends the search.
    CPdfObjectsManager& objects = m_source->GetObjectsManager();
    for (int position = objects.GetFirstPosition(); position != -1;
         position = objects.GetNextPosition(position))
    {
        const CPdfObject* object = objects.GetObjectW(position);
        if (object != nullptr && m_target->GetObjectsManager().HasObjectById(object->GetUniqueId()))
            return true;
    }
    return false;
}

// A document whose root is no catalog fails here. That is why operations call catalogOf early and
// drop its result: the failure then comes before the target is changed.
CCatalogObjectImpl& CPdfDocumentsOperations::catalogItem(CPdfDocument& document) const
{
    auto* catalog = dynamic_cast<CCatalogObjectImpl*>(document.GetTypifiedContainer().GetRoot());
    if (catalog == nullptr)
        ORV_INTERNAL_ERROR();
    return *catalog;
}

CPdfDictionary& CPdfDocumentsOperations::catalogOf(CPdfDocument& document) const
{
    return *catalogItem(document).Dict();
}

// Source values, too, are made with the target's value creator, because the result is stored in
// the target. Objects that the value refers to are brought by the operations' separate copy calls.
CPdfValue* CPdfDocumentsOperations::clone(const CPdfValue* value) const
{
    return m_target->GetValueCreator().Clone(value);
}

// Moves the version up only: a 1.4 target taking from a 1.7 source becomes 1.7, while a 1.7 target
// taking from a 1.4 source stays as it is. The catalog's own /Version entry is handled by the
// merge rules instead.
void CPdfDocumentsOperations::raiseVersion()
{
    CTypifiedObjectsContainer& target = m_target->GetTypifiedContainer();
    const TPdfFileVersion version = m_source->GetTypifiedContainer().GetVersion();
    if (target.GetVersion() < version)
        target.SetVersion(version);
}

// --- catalog-entry merge rules ----------------------------------------------------------------------

void CPdfDocumentsOperations::copyIfAbsent(CPdfDictionary* target, const CPdfDictionary* source,
                                           const Orv::CString& key)
{
    if (target == nullptr || source == nullptr || key.IsEmpty())
        ORV_INTERNAL_ERROR();
    const CPdfValue* value = source->GetValue(key);
    // The target's own entry wins, whatever it holds; nothing inside it is merged here.
    if (value != nullptr && target->GetValue(key) == nullptr)
        target->SetValue(key, clone(value));
}

// Appends the source's array items to the target's. With heldOnce, a reference whose target is
// already listed is skipped: if the target lists a, b and the source b, c, the result is a, b, c.
// Without it the result is a, b, b, c.
void CPdfDocumentsOperations::mergeArrayEntry(CPdfDictionary* target, const CPdfDictionary* source,
                                              const Orv::CString& key, bool heldOnce)
{
    if (target == nullptr || source == nullptr || key.IsEmpty())
        ORV_INTERNAL_ERROR();
    const CPdfValue* value = source->GetValue(key);
    if (value == nullptr)
        return;
    CPdfValue* own = target->GetValue(key);
    if (own == nullptr)
    {
        // The value is cloned as it stands, so an indirect array stays a reference, and repeats
        // within it are not filtered even with heldOnce.
        target->SetValue(key, clone(value));
        return;
    }
    // Each side may be a reference, so each is resolved in the document it belongs to.
    const CPdfArray* from = const_cast<CPdfValue*>(value)->AsArray(m_source);
    CPdfArray* into = own->AsArray(m_target);
    // If either side is no array, the target's entry is left alone.
    if (from == nullptr || into == nullptr)
        return;
    // The loop below reads the size anew on each turn, so adding an array to itself would never
    // finish.
    if (from == into)
        ORV_INTERNAL_ERROR();
    // Filled only when heldOnce is set. Only references are recorded, so direct items, such as the
    // nested arrays an /Order list may contain, are appended even if an equal one is there.
    std::unordered_set<long long> held;
    for (int i = 0; heldOnce && i < into->GetSize(); ++i)
        if (into->GetItem(i)->GetValueType() == pdfRef)
            held.insert(into->GetItem(i)->AsRef()->GetTargetId());
    for (int i = 0; i < from->GetSize(); ++i)
    {
        const CPdfValue* item = from->GetItem(i);
        // The insert also records what is being added, so a reference repeated within the source's
        // list is taken once.
        if (heldOnce && item->GetValueType() == pdfRef && !held.insert(item->AsRef()->GetTargetId()).second)
            continue;
        into->Add(clone(item));
    }
}

// --- append -----------------------------------------------------------------------------------------

bool CPdfDocumentsOperations::Merge(IPdfDocument* target, const IPdfDocument* source)
{
    if (!setDocuments(target, source))
        return false;
    // What the append needs of both documents, before anything changes.
    catalogOf(*m_target);
    catalogOf(*m_source);
    // mergePageTree asks for this root again, because makeSourceIndependent may put another
    // document in m_source in between.
    m_source->FindPagesRoot();
    // The same source twice, or the target itself: its objects must come as new ones.
    if (sourceSharesObjects())
        makeSourceIndependent();
    mergePageTree();
    raiseVersion();
    mergeRootDictionary();
    // Comes after the merges: the entries cloned into the catalog may hold references, and the
    // objects behind them arrive with this call.
    m_target->CopyObjectsFromDocument(m_source);
    return true;
}

// The source's tree is added whole, as one more kid of the target's root, and is not flattened
// into pages. With three target pages and two source pages, source page 0 becomes index 3 and
// source page 1 index 4.
void CPdfDocumentsOperations::mergePageTree()
{
    IPagesObject* root = m_source->FindPagesRoot();
    Orv::CPtr<IPagesTreeItem> copy = createCopyPagesTreeItemInDestDocument(*root, false);
    IPagesObject& into = m_target->GetOrCreatePagesRoot();
    into.AddKidsItem(copy.Get());
    // Page counts and lookups by index would otherwise still answer for the tree without the new
    // branch.
    m_target->InvalidatePagesCache();
}

// Applies each rule to the two catalogs. The order of the tests matters: /Outlines has its own
// merge whatever its append flag says, and append is looked at before the nested merge.
void CPdfDocumentsOperations::mergeCatalogEntries(const CCatalogRule* rules, size_t count)
{
    CPdfDictionary& target = catalogOf(*m_target);
    const CPdfDictionary& source = catalogOf(*m_source);
    for (size_t i = 0; i < count; ++i)
    {
        const CCatalogRule& rule = rules[i];
        // /OCProperties and /AcroForm take the nested merge only if the target has the entry;
        // otherwise they fall to the last branch, which clones the source's entry whole.
        if (*rule.key == PdfNames::Outlines)
            mergeOutlines(target, source);
        else if (rule.append)
            mergeArrayEntry(&target, &source, *rule.key);
        else if (target.GetValue(*rule.key) != nullptr &&
                 (*rule.key == PdfNames::OCProperties || *rule.key == PdfNames::AcroForm))
            mergeNestedArrays(target, source, *rule.key);
        else
            copyIfAbsent(&target, &source, *rule.key);
    }
}

void CPdfDocumentsOperations::mergeNestedArrays(CPdfDictionary& target, const CPdfDictionary& source,
                                                const Orv::CString& key)
{
    // Copying only when absent would leave the source's groups out of the target's lists, so layers
    // the source turned off would show, and its fields would no longer be fields.
    const auto dictionaryOf = [](const CPdfValue* value, const CPdfDocument* document)
    { return value != nullptr ? const_cast<CPdfValue*>(value)->AsDict(document) : nullptr; };
    CPdfDictionary* into = dictionaryOf(target.GetValue(key), m_target);
    const CPdfDictionary* from = dictionaryOf(source.GetValue(key), m_source);
    if (into == nullptr || from == nullptr)
        return;
    // Of a form only the field list is joined; the target's other form entries stay as they are.
    if (key == PdfNames::AcroForm)
    {
        mergeArrayEntry(into, from, PdfNames::Fields, true);
        return;
    }
    // Groups are joined with heldOnce, so a layer that both documents list is not listed twice.
    mergeArrayEntry(into, from, PdfNames::OCGs, true);
    CPdfDictionary* defaults = dictionaryOf(into->GetValue(PdfNames::D), m_target);
    const CPdfDictionary* sourceDefaults = dictionaryOf(from->GetValue(PdfNames::D), m_source);
    if (defaults == nullptr || sourceDefaults == nullptr)
        return;
    // A list absent from the target's defaults is cloned whole by mergeArrayEntry, an existing one
    // is extended: /OFF with a in the target and b in the source becomes a, b, and both layers
    // stay off.
    for (const Orv::CString* list : {&defaultOn, &defaultOff, &PdfNames::Order})
        mergeArrayEntry(defaults, sourceDefaults, *list, true);
}

void CPdfDocumentsOperations::mergeRootDictionary()
{
    // Keys not listed (/Type, /Pages, /OpenAction, /Metadata, ...) keep the target's value.
    static const CCatalogRule rules[] = {
        {&PdfNames::Version, false},
        {&PdfNames::PageLabels, false},
        {&PdfNames::Names, false},
        {&PdfNames::Dests, false},
        {&PdfNames::ViewerPreferences, false},
        {&PdfNames::PageLayout, false},
        {&PdfNames::PageMode, false},
        {&PdfNames::Outlines, false},
        {&PdfNames::Threads, true},
        {&PdfNames::AA, false},
        {&PdfNames::URI, false},
        {&PdfNames::AcroForm, false},
        {&PdfNames::StructTreeRoot, false},
        {&PdfNames::MarkInfo, false},
        {&PdfNames::Lang, false},
        {&PdfNames::SpiderInfo, false},
        {&PdfNames::OutputIntents, true},
        {&PdfNames::PieceInfo, false},
        {&PdfNames::OCProperties, false},
        {&PdfNames::Perms, false},
        {&PdfNames::Legal, false},
    };
    mergeCatalogEntries(rules, std::size(rules));
    mergeNamesAPEntry(catalogOf(*m_target), catalogOf(*m_source));
}

void CPdfDocumentsOperations::mergeOutlines(CPdfDictionary& target, const CPdfDictionary& source)
{
    const CPdfValue* sourceValue = source.GetValue(PdfNames::Outlines);
    if (sourceValue == nullptr)
        return;
    CPdfValue* targetValue = target.GetValue(PdfNames::Outlines);
    if (targetValue == nullptr)
    {
        target.SetValue(PdfNames::Outlines, clone(sourceValue));
        return;
    }
    const CPdfDictionary* from = resolvedDict(sourceValue, *m_source);
    // When either entry does not lead to a dictionary there is nothing to link to or from, and the
    // target keeps what it has.
    if (from == nullptr || resolvedDict(targetValue, *m_target) == nullptr)
        return;
    // A direct outline dictionary moves into an object of its own, which the items can name as parent.
    appendOutlineItems(
        catalogItem(*m_target).GetOrCreateTypifiedObject<COutlineRootObjectImpl>(PdfNames::Outlines), *from);
}

void CPdfDocumentsOperations::appendOutlineItems(COutlineRootObjectImpl& root,
                                                 const CPdfDictionary& sourceRoot)
{
    // Only the top-level items are copied one by one, since only their parent and sibling links
    // change. The items below them come with the callers' wider object copying.
    std::vector<COutlineItemObjectImpl*> items;
    for (CPdfObject* item : outlineChildren(sourceRoot, *m_source))
        items.push_back(
            &root.GetOrCreateTypifiedObject<COutlineItemObjectImpl>(m_target->CopyObjectFromDocument(item)));
    // Linking waits until the list is complete, so the new items are joined to the target's in one
    // step and in the source's order.
    COutlineLinks::AppendChildren(root, items);
}

// Takes the source's part at the first level the target lacks: all of /Names, else its /AP, else
// the /Names array within that.
void CPdfDocumentsOperations::mergeNamesAPEntry(CPdfDictionary& target, const CPdfDictionary& source)
{
    const CPdfDictionary* sourceNames = resolvedDict(source.GetValue(PdfNames::Names), *m_source);
    if (sourceNames == nullptr)
        return;
    CPdfDictionary* targetNames = resolvedDict(target.GetValue(PdfNames::Names), *m_target);
    if (targetNames == nullptr)
    {
        target.SetValue(PdfNames::Names, clone(source.GetValue(PdfNames::Names)));
        return;
    }
    const CPdfValue* sourceAP = sourceNames->GetValue(PdfNames::AP);
    if (sourceAP == nullptr)
        return;
    if (targetNames->GetValue(PdfNames::AP) == nullptr)
    {
        targetNames->SetValue(PdfNames::AP, clone(sourceAP));
        return;
    }
    const CPdfDictionary* from = resolvedDict(sourceAP, *m_source);
    CPdfDictionary* into = resolvedDict(targetNames->GetValue(PdfNames::AP), *m_target);
    if (from == nullptr || into == nullptr || from->GetValue(PdfNames::Names) == nullptr)
        return;
    CPdfValue* own = into->GetValue(PdfNames::Names);
    const CPdfValue* theirs = from->GetValue(PdfNames::Names);
    if (own == nullptr)
    {
        into->SetValue(PdfNames::Names, clone(theirs));
        return;
    }
    // Only two direct arrays are joined; a reference on either side leaves the target's entry
    // unchanged.
    if (own->GetValueType() != pdfArray || theirs->GetValueType() != pdfArray || own == theirs)
        return;
    const CPdfArray* pairs = theirs->AsArray();
    const int count = pairs->GetSize();
    for (int i = 0; i < count; ++i)
        own->AsArray()->Add(clone(pairs->GetItem(i)));
}

// --- pages ------------------------------------------------------------------------------------------

Orv::CPtr<IPagesTreeItem> CPdfDocumentsOperations::createCopyPagesTreeItemInDestDocument(IPagesTreeItem& item,
                                                                                         bool independent)
{
    // Serves single pages and whole page-tree nodes; another kind of tree item is an internal
    // error.
    const TPagesTreeItemType type = item.GetType();
    if (type != PagesTreeNode && type != PagesTreePage)
        ORV_INTERNAL_ERROR();
    auto& from = dynamic_cast<CPdfTypifiedObject&>(item);
    // An independent copy gets new ids for the page and its annotations. The other kind stays
    // linked to the source's ids, which lets later calls see that the target already has it.
    CPdfObject* object =
        independent ? independentPageObject(from) : m_target->CopyObjectFromDocument(from.Object());
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfTypifiedObject& catalog = catalogItem(*m_target);
    Orv::CPtr<IPagesTreeItem> copy(
        type == PagesTreeNode
            ? static_cast<IPagesTreeItem*>(&catalog.GetOrCreateTypifiedObject<CPagesObjectImpl>(object))
            : &catalog.GetOrCreateTypifiedObject<CPageObjectImpl>(object));
    // What the item takes from its ancestors in the source goes onto the copy, and what it takes from
    // none is set to what it means, so that the copy's new ancestors lend it nothing.
    CPdfDictionary* dict = dynamic_cast<CPdfTypifiedObject&>(*copy).Dict();
    // Must happen before the item is inserted. Without it, a page that got its /Rotate from a
    // source node would lose the rotation, and one that had none would take over that of its new
    // parent.
    for (const auto& [key, value] : CPagesTreeItemImpl::CarriedValues(from, m_target->GetValueCreator()))
        dict->SetValue(*key, value);
    // The objects its boxes, rotation and resources reach, its own or taken, come now: the insertion
    // reads them in the target.
    for (const Orv::CString* key : CPagesTreeItemImpl::InheritableKeys)
        if (const CPdfTypifiedItem* holder = CPagesTreeItemImpl::Holder(from, *key))
            m_target->DeepCopyValue(m_source, holder->Dict()->GetValue(*key));
    // The copy stands in no page tree yet; the caller adds it and then invalidates the page cache.
    return copy;
}

CPdfObject* CPdfDocumentsOperations::independentPageObject(CPdfTypifiedObject& page)
{
    // What belongs to this one page gets new identities: the page, its annotation list and its
    // annotations. Resources, optional-content groups, form fields and the like stay shared.
    std::vector<CPdfObject*> owned{page.Object()};
    // Keeps an object from being cloned twice. For a page P whose list L names A, A and B, the
    // objects cloned are P, L, A and B.
    std::unordered_set<long long> seen{page.Object()->GetUniqueId()};
    const CPdfValue* annotsValue = page.Dict()->GetValue(PdfNames::Annots);
    // Only a list that is an object of its own is added. A direct array is part of the page's body
    // and is cloned with it, and the same holds for direct annotations within a list.
    if (CPdfObject* list = referencedObject(annotsValue, *m_source);
        list != nullptr && seen.insert(list->GetUniqueId()).second)
        owned.push_back(list);
    if (const CPdfArray* annots = resolvedArray(annotsValue, *m_source))
        for (int i = 0; i < annots->GetSize(); ++i)
            if (CPdfObject* annot = referencedObject(annots->GetItem(i), *m_source);
                annot != nullptr && seen.insert(annot->GetUniqueId()).second)
                owned.push_back(annot);
    // The page was put in first, so the first copy is the page. All go through one call so that an
    // annotation's reference back to its page leads to the new page.
    return renamedCopies(*m_source, owned, *m_target).front();
}

// Valid indexes run from 0 to the page count minus one. It raises an error and never returns null,
// so callers use the result unchecked.
IPageObject* CPdfDocumentsOperations::sourcePage(int index) const
{
    IPageObject* page = index >= 0 && index < m_source->GetPagesCount() ? m_source->GetPage(index) : nullptr;
    if (page == nullptr)
        ORV_INTERNAL_ERROR();
    return page;
}

void CPdfDocumentsOperations::checkTargetIndex(int index) const
{
    // The page count itself is allowed and means the place after the last page: with three pages,
    // 0 to 3 are accepted.
    if (index < 0 || index > m_target->GetPagesCount())
        ORV_INTERNAL_ERROR();
}

void CPdfDocumentsOperations::insertPageInPageTree(int index, IPagesTreeItem& item)
{
    if (item.GetType() != PagesTreePage)
        ORV_INTERNAL_ERROR();
    checkTargetIndex(index);
    // There is no page at this index to insert before, so the item goes to the end of the root's
    // kids. This also serves a target without pages.
    if (index == m_target->GetPagesCount())
        m_target->GetOrCreatePagesRoot().AddKidsItem(&item);
    else
    {
        IPageObject* page = m_target->GetPage(index);
        IPagesObject* parent = page != nullptr ? page->GetParent() : nullptr;
        if (parent == nullptr)
            ORV_INTERNAL_ERROR();
        // The page now at the index gives the place, and its position among its parent's kids is
        // used, not the document index. If the root holds a node with p0 and p1, followed by p2,
        // index 2 means position 1 in the root.
        parent->InsertItem(&item, parent->GetKidsItemIndex(page));
    }
    // The insertion shifts the later pages, so lookups by index must be rebuilt.
    m_target->InvalidatePagesCache();
}

bool CPdfDocumentsOperations::InsertPage(IPdfDocument* target, int targetIndex, const IPdfDocument* source,
                                         int sourceIndex)
{
    if (!setPageDocuments(target, source))
        return false;
    // Both indexes are checked before the first change to the target.
    checkTargetIndex(targetIndex);
    IPageObject* page = sourcePage(sourceIndex);
    // A page of the target itself, or one it already holds a copy of, comes as a new object.
    const bool independent =
        m_source == m_target || m_target->GetObjectsManager().HasObjectById(
                                    dynamic_cast<CPdfTypifiedObject&>(*page).Object()->GetUniqueId());
    // The independent flag covers this one page only; the source as a whole is not cloned, unlike
    // in Merge.
    Orv::CPtr<IPagesTreeItem> copy = createCopyPagesTreeItemInDestDocument(*page, independent);
    insertPageInPageTree(targetIndex, *copy);
    raiseVersion();
    m_target->CopyObjectsFromPage(m_source, sourceIndex, true);
    mergeRootDictionaryForPage();
    return true;
}

bool CPdfDocumentsOperations::InsertPageInPageTree(IPdfDocument* document, int index, IPageObject* page)
{
    m_target = libraryDocument(document);
    auto* item = dynamic_cast<CPdfTypifiedObject*>(page);
    // The page must already be an object of this very document; this method only gives it a place
    // in the tree and copies nothing.
    if (m_target == nullptr || item == nullptr || item->Document() != m_target || index < 0)
        ORV_INTERNAL_ERROR();
    // Both members name the same document here, so no source from an earlier call on this object
    // is left in use.
    m_source = m_target;
    checkTargetIndex(index);
    // A page that is in the tree already would stand there twice.
    if (m_target->GetPageIndex(page) != -1)
        return false;
    insertPageInPageTree(index, *page);
    return true;
}

bool CPdfDocumentsOperations::CopyAllObjectsFromPage(IPdfDocument* target, const IPdfDocument* source,
                                                     int sourceIndex)
{
    if (!setPageDocuments(target, source))
        return false;
    // Called only for its check, so that a bad index fails before the version is raised.
    sourcePage(sourceIndex);
    raiseVersion();
    // Only objects arrive: no page is added to the tree and no catalog entry is merged.
    m_target->CopyObjectsFromPage(m_source, sourceIndex, true);
    return true;
}

// Does not go through setDocuments, so its key check is not made; the new document takes over the
// source's encryption instead.
Orv::CPtr<IPdfDocument> CPdfDocumentsOperations::CreateDocumentFromPage(const IPdfDocument* source, int index)
{
    m_source = libraryDocument(source);
    if (m_source == nullptr)
        ORV_INTERNAL_ERROR();
    IPageObject* page = sourcePage(index);
    Orv::CPtr<IPdfServices> services =
        Orv::DynamicPtrCast<IPdfServices>(Orv::DoCreateObject(L"Pagewright.PdfServices"));
    if (!services)
        ORV_INTERNAL_ERROR();
    m_newDocument = services->CreateDocument();
    m_target = libraryDocument(m_newDocument.Get());
    if (m_target == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CPtr<IPdfSavingParams> params =
        Orv::DynamicPtrCast<IPdfSavingParams>(Orv::DoCreateObject(L"Pagewright.PdfSavingParams"));
    if (!params)
        ORV_INTERNAL_ERROR();
    // A source without saving parameters leaves the new ones at their defaults.
    if (m_source->GetPdfSavingParams() != nullptr)
        params->CopyFrom(m_source->GetPdfSavingParams(), 0xFFFFFFFFu);
    m_target->SetPdfSavingParams(params);
    if (m_source->GetCryptionInfo() != nullptr)
        m_target->CopyCryptionFrom(*m_source);
    TCryptBytes first;
    TCryptBytes second;
    m_source->GetTypifiedContainer().GetId(first, second);
    // Only the first part of the source's identifier is handed on; with an empty one the new
    // document's identifier is left alone.
    if (first.GetSize() > 0)
        m_target->GetTypifiedContainer().SetId(first);
    // A document just created holds nothing of the source, so the page needs no new identities.
    Orv::CPtr<IPagesTreeItem> copy = createCopyPagesTreeItemInDestDocument(*page, false);
    if (copy->GetType() != PagesTreePage)
        ORV_INTERNAL_ERROR();
    m_target->GetOrCreatePagesRoot().AddKidsItem(copy.Get());
    m_target->InvalidatePagesCache();
    raiseVersion();
    mergeRootDictionaryForPage();
    m_target->CopyObjectsFromPage(m_source, index, false);
    // Must stay last. It judges a catalog entry by whether its object is in the target, so before
    // the copy above it would delete entries whose objects were still to come.
    clearDestRoot();
    return m_newDocument;
}

void CPdfDocumentsOperations::mergeRootDictionaryForPage()
{
    // Unlike an append's: /Metadata is taken; /PageLabels, /Names, /Dests and /Outlines are not.
    static const CCatalogRule rules[] = {
        {&PdfNames::Version, false},    {&PdfNames::ViewerPreferences, false},
        {&PdfNames::PageLayout, false}, {&PdfNames::PageMode, false},
        {&PdfNames::Threads, true},     {&PdfNames::AA, false},
        {&PdfNames::URI, false},        {&PdfNames::AcroForm, false},
        {&PdfNames::Metadata, false},   {&PdfNames::StructTreeRoot, false},
        {&PdfNames::MarkInfo, false},   {&PdfNames::Lang, false},
        {&PdfNames::SpiderInfo, false}, {&PdfNames::OutputIntents, true},
        {&PdfNames::PieceInfo, false},  {&PdfNames::OCProperties, false},
        {&PdfNames::Perms, false},      {&PdfNames::Legal, false},
    };
    mergeCatalogEntries(rules, std::size(rules));
}

namespace
{

// A reference to an object the document does not hold, or an array of only such values (an empty one
// too).
bool isOnlyNullObjects(const CPdfValue& value, const CPdfDocument& document)
{
    // An object that exists counts as held, whatever its body is. References are not followed
    // further, so the recursion goes only through direct arrays and cannot circle.
    if (value.GetValueType() == pdfRef)
        return value.AsRef()->GetObjectW(&document) == nullptr;
    if (value.GetValueType() != pdfArray)
        return false;
    const CPdfArray* array = value.AsArray();
    // One item that is not null decides: an array of a dangling reference and an empty array gives
    // true, while a dangling reference beside a number gives false.
    for (int i = 0; i < array->GetSize(); ++i)
        if (!isOnlyNullObjects(*array->GetItem(i), document))
            return false;
    return true;
}

} // namespace

void CPdfDocumentsOperations::clearDestRoot()
{
    CPdfDictionary& catalog = catalogOf(*m_target);
    // The keys are collected first and deleted afterwards, since deleting during the walk would
    // change the dictionary whose positions it steps through.
    std::vector<Orv::CString> empty;
    for (int position = catalog.GetFirstPosition(); position != -1;
         position = catalog.GetNextPosition(position))
        if (isOnlyNullObjects(*catalog.GetValue(position), *m_target))
            empty.push_back(catalog.GetKey(position));
    for (const Orv::CString& key : empty)
        catalog.DeleteValue(key);
}

// --- outline and embedded-file merge ----------------------------------------------------------------

bool CPdfDocumentsOperations::MergeOutlines(IPdfDocument* target, IPdfDocument* source)
{
    if (!setDocuments(target, source))
        return false;
    CPdfDictionary& sourceCatalog = catalogOf(*m_source);
    const CPdfDictionary* sourceRoot = resolvedDict(sourceCatalog.GetValue(PdfNames::Outlines), *m_source);
    // A source without an outline is a success that leaves the target untouched.
    if (sourceRoot == nullptr)
        return true;
    catalogOf(*m_target);
    // Items the target holds already would be linked twice.
    std::unordered_set<long long> items;
    collectOutlineItems(*sourceRoot, *m_source, items);
    // Looks only at outline items, where Merge looks at every object: other shared objects, such
    // as pages, may stay shared, so that the items lead to the pages the target already has.
    if (m_source == m_target || holdsAny(*m_target, items))
    {
        makeSourceIndependent();
        // The earlier pointer leads into the old source, whose items the target holds, so the root
        // is read again from the clone.
        sourceRoot = resolvedDict(catalogOf(*m_source).GetValue(PdfNames::Outlines), *m_source);
    }
    auto& targetRoot =
        catalogItem(*m_target).GetOrCreateTypifiedObject<COutlineRootObjectImpl>(PdfNames::Outlines);
    // Brings the objects the source's catalog reaches, among them the items below the top level,
    // which appendOutlineItems does not copy itself.
    m_target->DeepCopyValue(m_source, &catalogOf(*m_source));
    appendOutlineItems(targetRoot, *sourceRoot);
    // Named destinations and the like are taken only if the target has no /Names at all; two
    // existing dictionaries are not joined.
    copyIfAbsent(&catalogOf(*m_target), &catalogOf(*m_source), PdfNames::Names);
    return true;
}

bool CPdfDocumentsOperations::MergeEmbeddedFiles(IPdfDocument* target, IPdfDocument* source)
{
    if (!setDocuments(target, source))
        return false;
    // The source is only read: a source without a tree gains nothing, not even a names dictionary.
    const CPdfDictionary* sourceNames =
        resolvedDict(catalogOf(*m_source).GetValue(PdfNames::Names), *m_source);
    CPdfDictionary* sourceTree = sourceNames != nullptr
                                     ? resolvedDict(sourceNames->GetValue(PdfNames::EmbeddedFiles), *m_source)
                                     : nullptr;
    if (sourceTree == nullptr)
        return true;
    catalogOf(*m_target);
    CPdfTypifiedObject& catalog = catalogItem(*m_target);
    auto& names = catalog.GetOrCreateTypifiedDictOrObject<CNamesObjectImpl>(PdfNames::Names, false);
    // The pairs are put in through the tree node's own class, so another implementation of the
    // embedded-files tree is an internal error.
    auto* targetTree = dynamic_cast<CPdfNameTreeNode*>(&names.GetOrCreateEmbeddedFiles());
    if (targetTree == nullptr)
        ORV_INTERNAL_ERROR();
    // Must come before the pairs are put in: putPair looks up the target's copy of a file by its
    // id to see whether the same file is already there.
    m_target->DeepCopyValue(m_source, sourceTree);
    // Every leaf pair of the source, in tree order; a node that holds both kids and pairs gives both.
    catalogItem(*m_source)
        .GetTypifiedDict<CPdfNameTreeNode>(sourceTree, false)
        .ForEachPair([&](const CPdfString* key, CPdfValue* value) { putPair(*targetTree, key, value); });
    return true;
}

namespace
{

// The key with " (n)" after it, in the key's own encoding.
CPdfNameTreeNode::TKey numberedKey(const CPdfNameTreeNode::TKey& key, int n)
{
    char suffix[24] = {' ', '('};
    // One byte at the end is held back for the closing bracket. The largest int has ten digits, so
    // the suffix takes at most 13 of the 24 bytes.
    char* end = std::to_chars(suffix + 2, suffix + sizeof(suffix) - 1, n).ptr;
    *end++ = ')';
    const int length = int(end - suffix);
    CPdfNameTreeNode::TKey numbered = key;
    // A key that starts with the bytes FE FF is UTF-16 with the high byte first, so each ASCII
    // character of the suffix needs a zero byte before it. For n = 2 this adds 00 20 00 28 00 32
    // 00 29; other keys get the four characters alone.
    const bool utf16 = key.GetSize() >= 2 && key[0] == 0xFE && key[1] == 0xFF;
    for (int i = 0; i < length; ++i)
    {
        if (utf16)
            numbered.Add(0);
        numbered.Add(static_cast<unsigned char>(suffix[i]));
    }
    return numbered;
}

} // namespace

// Puts the pair under its key or, if another value holds that, under the first free numbered one.
// With "a" and "a (2)" taken by other files, the new file becomes "a (3)".
void CPdfDocumentsOperations::putPair(CPdfNameTreeNode& target, const CPdfString* key, const CPdfValue* value)
{
    // A key that is no string has nothing to be found by.
    if (key == nullptr || value == nullptr)
        return;
    const CPdfNameTreeNode::TKey& bytes = key->GetBytes();
    CPdfNameTreeNode::TKey free = bytes;
    for (int n = 2;; ++n)
    {
        const CPdfValue* held = target.Find(free);
        if (held == nullptr)
            break;
        // The same file under the same key is there already.
        const CPdfObject* object = referencedObject(value, *m_source);
        // A direct value has no object and so no copy to compare with; if its key is taken, it
        // gets a numbered one.
        CPdfObject* copy =
            object != nullptr ? m_target->GetObjectsManager().GetObjectById(object->GetUniqueId()) : nullptr;
        // Compares by address: the entry found is the same file only if it is the very body of the
        // target's copy. An equal file stored as another object is kept as a second entry.
        if (copy != nullptr && held == copy->GetObjectBody())
            return;
        // The number is added to the original key and not to the last attempt, which would give "a
        // (2) (3)".
        free = numberedKey(bytes, n);
    }
    target.Put(free, clone(value));
}

} // namespace Pagewright
