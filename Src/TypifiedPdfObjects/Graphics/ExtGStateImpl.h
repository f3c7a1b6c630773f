/*
 * Wraps graphics-state parameter dictionaries and the resource dictionary that maps names to them.
 * CExtGState reads and writes its entries directly on each call and keeps no copy of them.
 * CPdfTypifiedDictDict is the general name-to-dictionary map, with the wrapper class and its
 * interface as parameters, and CExtGStates is that map for graphics states. Reading the map needs
 * an existing dictionary; a missing one is an internal error.
 */
#pragma once

// The implementation of graphics-state parameter dictionaries and of the /ExtGState dictionary of resources
// that holds them.

#include "IExtGState.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// One graphics-state parameter dictionary.
class CExtGState : public TPdfTypifiedDictImpl<IExtGState>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    // Accepts any content and reports nothing to the callback.
    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::ExtGState); }
    TPdfFileVersion GetMinVersion() const override { return PdfVersion12; }

    TStandardSeparableBlendMode GetBM() const override;
    void SetBM(TStandardSeparableBlendMode mode) override;
    // PDF keys are case-sensitive: CA is the alpha for stroking and ca the one for all other
    // painting, so the two pairs of methods must not be mixed up.
    float GetCA() const override { return alpha(PdfNames::CA); }
    void SetCA(float alpha) override { SetFloat(PdfNames::CA, alpha); }
    float Getca() const override { return alpha(PdfNames::ca); }
    void Setca(float alpha) override { SetFloat(PdfNames::ca, alpha); }
    bool GetAIS() const override;
    void SetAIS(bool alphaIsShape) override { SetBool(PdfNames::AIS, alphaIsShape); }
    ISoftMask* GetSMask() override;
    void SetSMask(ISoftMask* mask) override;
    // Removing the entry, rather than writing a value, leaves this dictionary with no say over the
    // parameter, so whatever is in force when it is applied stays.
    void RemoveTR() override { DeleteValue(PdfNames::TR); }
    void RemoveTR2() override { DeleteValue(PdfNames::TR2); }
    void RemoveHT() override { DeleteValue(PdfNames::HT); }
    Orv::CString GetRI() const override { return GetName(PdfNames::RI); }
    void SetRI(const Orv::CString& intent) override { SetName(PdfNames::RI, intent); }

    CPdfDictionary* GetDict() const { return Dict(); }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"ExtGState"; }

private:
    // Opaque (1) when absent or not a number, as PDF defines it.
    float alpha(const Orv::CString& key) const { return float(GetFloatDefault(key, 1.0)); }
};

// A dictionary whose every value is a dictionary wrapped by T (interface I). Its keys are names a
// document chooses.
template <class T, class I>
class CPdfTypifiedDictDict : public IPdfTypifiedDictDict<I>, public CPdfTypifiedDict
{
public:
    using CPdfTypifiedDict::CPdfTypifiedDict;

    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    // Nothing to fill in: the keys are free names, so none of them is required.
    void FillRequiredFields() override {}

    int GetKeysCount() const override { return dict().GetSize(); }
    int GetFirstPosition() const override { return dict().GetFirstPosition(); }
    int GetNextPosition(int position) const override { return dict().GetNextPosition(position); }
    Orv::CString GetKey(int position) const override { return dict().GetKey(position); }
    I* GetValue(const Orv::CString& name) override
    {
        // Called only for its check, so that asking a map without a dictionary is an internal
        // error and not mistaken for an absent name.
        dict();
        return GetTypifiedDict<T>(name);
    }
    I* GetOrCreateValue(const Orv::CString& name) override
    {
        // Any value already stored under the name, of whatever kind, takes this path, so a new
        // dictionary is made only for a name that is absent.
        if (dict().GetValue(name) != nullptr)
            return GetTypifiedDict<T>(name);
        return &GetOrCreateTypifiedDict<T>(name);
    }
    // Asks for the dictionary through WritableDict because it changes it; the reading methods use
    // dict().
    void RemoveValue(const Orv::CString& name) override { WritableDict().DeleteValue(name); }

    CPdfDictionary* GetDict() const { return Dict(); }

private:
    // The single place where the reading methods and GetOrCreateValue turn a missing dictionary
    // into an internal error; GetDict returns null instead.
    CPdfDictionary& dict() const
    {
        if (Dict() == nullptr)
            ORV_INTERNAL_ERROR();
        return *Dict();
    }
};

// The /ExtGState dictionary of resources.
class CExtGStates : public CPdfTypifiedDictDict<CExtGState, IExtGState>
{
public:
    using CPdfTypifiedDictDict::CPdfTypifiedDictDict;

    TPdfFileVersion GetMinVersion() const override { return PdfVersion12; }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"ExtGStates"; }
};

} // namespace Pagewright
