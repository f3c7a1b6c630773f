#pragma once

// Public interface of metadata streams, output-intent dictionaries and the mark-information dictionary.
// Reached through the catalog.

#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

namespace Pagewright
{

class IICCProfileObject;
class IStreamObject;

// A metadata stream (/Type /Metadata /Subtype /XML): its data are the XML packet, bytes like those of
// any stream.
class ORV_INTERFACE IMetadataObject : public IPdfTypifiedObject
{
public:
    // The same wrapper as a stream, for its filters and data.
    virtual IStreamObject* GetAsStreamObject() = 0;
    virtual const IStreamObject* GetAsStreamObject() const = 0;
    ~IMetadataObject() override = default;
};

// The output conditions of /S; -1 for an absent or empty /S, -2 for another name.
enum TOutputIntentsType : int
{
    OutputIntentPDFX = 0,
    OutputIntentPDFA1 = 1,
    OutputIntentPDFE1 = 2,
};

// An output-intent dictionary: the output condition a document is prepared for.
class ORV_INTERFACE IOutputIntentsDict : public IPdfTypifiedItem
{
public:
    virtual TOutputIntentsType GetType() const = 0;
    // A value outside the three is an internal error.
    virtual void SetType(TOutputIntentsType type) = 0;
    // The bytes of /OutputConditionIdentifier; empty when absent.
    virtual Orv::CString GetOutputConditionIdentifier() const = 0;
    virtual void SetOutputConditionIdentifier(const Orv::CString& id) = 0;
    // The bytes of /Info; empty when absent.
    virtual Orv::CString GetInfo() const = 0;
    virtual void SetInfo(const Orv::CString& info) = 0;
    // The profile /DestOutputProfile references; null when it is absent or direct.
    virtual IICCProfileObject* GetDestOutputProfile() = 0;
    // As GetDestOutputProfile; otherwise a new profile object becomes /DestOutputProfile.
    virtual IICCProfileObject& GetOrCreateDestOutputProfile() = 0;
    // /DestOutputProfile references the profile's object; null is an internal error.
    virtual void SetDestOutputProfile(IICCProfileObject* profile) = 0;
    ~IOutputIntentsDict() override = default;
};

// The mark-information dictionary: whether the document is tagged.
class ORV_INTERFACE IMarkInfoDict : public IPdfTypifiedItem
{
public:
    // /Marked; false when absent or not a boolean.
    virtual bool GetMarked() const = 0;
    virtual void SetMarked(bool marked) = 0;
    ~IMarkInfoDict() override = default;
};

} // namespace Pagewright
