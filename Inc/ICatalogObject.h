#pragma once

// Public interface of the document catalog: the page tree, outlines, names, forms, metadata, output intents,
// structure and the viewer settings. Clients reach it through IPdfTypifiedTrailer::GetRoot.

#include "IAcroForm.h"
#include "IFileSpecification.h"
#include "IMetadataObject.h"
#include "IOutlineObjects.h"
#include "IPageObject.h"
#include "IPdfNameTreeNode.h"
#include "IPerms.h"
#include "PdfPageDest.h"

namespace Pagewright
{

class IOptionalContentProperties;

class IStructureTreeRootDict;
class IPdfLegalAttestation;

// /PageMode.
enum TPageMode : int
{
    PageModeUseNone = 0,
    PageModeUseOutlines = 1,
    PageModeUseThumbs = 2,
    PageModeFullScreen = 3,
    PageModeUseOC = 4,
    PageModeUseAttachments = 5,
};

// The document catalog, the dictionary the trailer's /Root names.
class ORV_INTERFACE ICatalogObject : public IPdfTypifiedObject
{
public:
    // The page-tree root that /Pages references, or null (a direct dictionary is not found here).
    virtual IPagesObject* GetPages() = 0;
    // As GetPages; without one, a new node object (/Type /Pages) becomes /Pages. A direct dictionary
    // under /Pages moves into the new object with its kids.
    virtual IPagesObject& GetOrCreatePages() = 0;
    virtual void SetPages(IPagesObject& pages) = 0;
    // The metadata stream /Metadata references, or null.
    virtual IMetadataObject* GetMetadata() = 0;
    // As GetMetadata; without one, a new metadata object becomes /Metadata.
    virtual IMetadataObject& GetOrCrCreateMetadata() = 0;
    // Takes /Metadata out; the stream object stays in the document.
    virtual void RemoveMetadata() = 0;
    // /Metadata references the stream's object; null removes it.
    virtual void SetMetadata(IMetadataObject* metadata) = 0;
    // The entries of /OutputIntents (a single dictionary counts 1).
    virtual int GetOutputIntentsCount() const = 0;
    // The entry's dictionary, direct or referenced; null for any other entry.
    virtual IOutputIntentsDict* GetOutputIntentsItem(int index) = 0;
    // Takes the entry out, direct or referenced; an index outside the entries does nothing.
    virtual void RemoveOutputIntentsItem(int index) = 0;
    // Every entry goes; an empty array stays.
    virtual void RemoveAllOutputIntentsItems() = 0;
    // A new direct output intent (/Type /OutputIntent) appended.
    virtual IOutputIntentsDict& AddOutputIntentsItem() = 0;
    // /MarkInfo, direct or referenced, or null; GetOrCreate makes a direct one.
    virtual IMarkInfoDict* GetMarkInfo() = 0;
    virtual IMarkInfoDict& GetOrCreateMarkInfo() = 0;
    // UseNone for an absent or unknown /PageMode.
    virtual TPageMode GetPageMode() const = 0;
    virtual void SetPageMode(TPageMode mode) = 0;
    // The outline root that /Outlines references, or null.
    virtual IOutlineRootObject* GetOutlineRoot() = 0;
    // As GetOutlineRoot; without one, a new outline object (/Type /Outlines) becomes /Outlines.
    virtual IOutlineRootObject& GetOrCreateOutlineRoot() = 0;
    // The names dictionary, direct or referenced, or null.
    virtual INamesObject* GetNames() = 0;
    // As GetNames; a direct one moves into an object of its own, and without one a new empty one.
    virtual INamesObject& GetOrCreateNames() = 0;
    // The structure tree root, direct or referenced, or null.
    virtual IStructureTreeRootDict* GetStructTreeRoot() = 0;
    // As GetStructTreeRoot, always an indirect object: a direct one moves into an object of its own, and
    // without one a new root (/Type /StructTreeRoot).
    virtual IStructureTreeRootDict& GetOrCreateStructTreeRoot() = 0;
    // The legal attestation (/Legal), direct or referenced, or null.
    virtual IPdfLegalAttestation* GetLegal() = 0;
    // As GetLegal; without one, a new empty direct one.
    virtual IPdfLegalAttestation& GetOrCreateLegal() = 0;
    // An explicit destination of the page under /OpenAction, in place of any action or destination.
    virtual void SetOpenActionAsDest(IPageObject& page, const CPageDest& dest) = 0;
    // The associated files (/AF, see CAssociatedFiles).
    virtual int GetAFCount() const = 0;
    virtual IFileSpecification* GetAF(int index) = 0;
    virtual void AddAF(IFileSpecification* file) = 0;
    // The interactive form /AcroForm holds, directly or by reference; null without one.
    virtual IAcroForm* GetAcroForm() = 0;
    // As GetAcroForm; without one, a new empty interactive form object.
    virtual IAcroForm& GetOrCreateAcroForm() = 0;
    virtual void RemoveAcroForm() = 0;
    // The permissions dictionary /Perms; null without one.
    virtual IPerms* GetPerms() = 0;
    // /OCProperties; null when absent or no dictionary. The get-or-create form stores an empty one.
    virtual IOptionalContentProperties* GetOCProperties() = 0;
    virtual IOptionalContentProperties& GetOrCreateOCProperties() = 0;
    ~ICatalogObject() override = default;
};

} // namespace Pagewright
