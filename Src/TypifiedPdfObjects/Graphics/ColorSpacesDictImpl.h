/*
 * Gives access to two resource dictionaries whose keys are chosen by the document, by name or by
 * walking positions. A walk starts at GetFirstPosition, continues with GetNextPosition and ends at
 * -1; each position is turned into a key before the entry is read. The two classes differ when
 * there is no dictionary: the colour spaces then count as empty, while the properties raise an
 * internal error.
 */
#pragma once

// The implementation of the /ColorSpace and /Properties dictionaries of resources.

#include "IColorSpacesDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// The /ColorSpace dictionary of resources; its keys are names a document chooses.
class CColorSpacesDictImpl : public TPdfTypifiedDictImpl<IColorSpacesDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    TColorSpaceType GetColorSpaceType(const Orv::CString& name) const override;
    void SetColorSpaceType(const Orv::CString& name, TColorSpaceType type) override;
    Orv::CPtr<IColorSpace> GetColorSpace(const Orv::CString& name) override;
    IICCProfileObject* GetICCProfile(const Orv::CString& name) override;
    IICCProfileObject* GetICCProfile(int position) override
    {
        // Goes through the key, so the position must come from the walk over this dictionary and
        // not be a running index.
        return GetICCProfile(GetColorSpaceKey(position));
    }
    IICCProfileObject* GetOrCreateICCProfile(const Orv::CString& name, TICCColours colours) override;
    void SetICCProfile(const Orv::CString& name, IICCProfileObject* profile) override;
    void BuildTypifiedChildren() override;
    // Together with the two walking methods this makes a missing dictionary look empty, so a loop
    // over it ends before GetColorSpaceKey, which would raise an internal error.
    int GetColorSpacesCount() const override { return Dict() != nullptr ? Dict()->GetSize() : 0; }
    int GetFirstPosition() const override { return Dict() != nullptr ? Dict()->GetFirstPosition() : -1; }
    int GetNextPosition(int position) const override
    {
        return Dict() != nullptr ? Dict()->GetNextPosition(position) : -1;
    }
    Orv::CString GetColorSpaceKey(int position) const override;
    TColorSpaceType GetColorSpaceType(int position) const override
    {
        return GetColorSpaceType(GetColorSpaceKey(position));
    }

    CPdfDictionary* GetDict() const { return Dict(); }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"ColorSpaces"; }
};

// The /Properties dictionary of resources.
class CPropertiesDictImpl : public TPdfTypifiedDictImpl<IPropertiesDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    int GetFirstPosition() const override { return dict().GetFirstPosition(); }
    int GetNextPosition(int position) const override { return dict().GetNextPosition(position); }
    Orv::CString GetPropertyKey(int position) const override { return dict().GetKey(position); }

    CPdfDictionary* GetDict() const { return Dict(); }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Properties"; }

private:
    // Guards the walking methods above; code that merely wants to know whether there is a
    // dictionary uses GetDict, which may return null.
    CPdfDictionary& dict() const
    {
        if (Dict() == nullptr)
            ORV_INTERNAL_ERROR();
        return *Dict();
    }
};

} // namespace Pagewright
