#pragma once

// Public interface of graphics-state parameter dictionaries (/ExtGState of resources). Reached through
// IResourcesDict; their soft masks are those of IXObjectObject.h.

#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

namespace Pagewright
{

// The separable blend modes of /BM.
enum TStandardSeparableBlendMode : int;
inline constexpr TStandardSeparableBlendMode BlendModeNormal = TStandardSeparableBlendMode(0);
inline constexpr TStandardSeparableBlendMode BlendModeCompatible = TStandardSeparableBlendMode(1);
inline constexpr TStandardSeparableBlendMode BlendModeMultiply = TStandardSeparableBlendMode(2);
inline constexpr TStandardSeparableBlendMode BlendModeScreen = TStandardSeparableBlendMode(3);
inline constexpr TStandardSeparableBlendMode BlendModeOverlay = TStandardSeparableBlendMode(4);
inline constexpr TStandardSeparableBlendMode BlendModeDarken = TStandardSeparableBlendMode(5);
inline constexpr TStandardSeparableBlendMode BlendModeLighten = TStandardSeparableBlendMode(6);
inline constexpr TStandardSeparableBlendMode BlendModeColorDodge = TStandardSeparableBlendMode(7);
inline constexpr TStandardSeparableBlendMode BlendModeColorBurn = TStandardSeparableBlendMode(8);
inline constexpr TStandardSeparableBlendMode BlendModeHardLight = TStandardSeparableBlendMode(9);
inline constexpr TStandardSeparableBlendMode BlendModeSoftLight = TStandardSeparableBlendMode(10);
inline constexpr TStandardSeparableBlendMode BlendModeDifference = TStandardSeparableBlendMode(11);
inline constexpr TStandardSeparableBlendMode BlendModeExclusion = TStandardSeparableBlendMode(12);
class ISoftMask;

// A dictionary whose every value is a dictionary of one wrapper interface I, by name and by position
// (-1 meaning none).
template <class I>
class ORV_INTERFACE IPdfTypifiedDictDict : public IPdfTypifiedItem
{
public:
    virtual int GetKeysCount() const = 0;
    virtual int GetFirstPosition() const = 0;
    virtual int GetNextPosition(int position) const = 0;
    virtual Orv::CString GetKey(int position) const = 0;
    // Null when the entry is missing or no dictionary.
    virtual I* GetValue(const Orv::CString& name) = 0;
    // A missing entry becomes a new direct dictionary with its required keys.
    virtual I* GetOrCreateValue(const Orv::CString& name) = 0;
    virtual void RemoveValue(const Orv::CString& name) = 0;
    ~IPdfTypifiedDictDict() override = default;
};

// A graphics-state parameter dictionary.
class ORV_INTERFACE IExtGState : public IPdfTypifiedItem
{
public:
    // -1 when absent, not a name (an array of modes included) or outside the table.
    virtual TStandardSeparableBlendMode GetBM() const = 0;
    virtual void SetBM(TStandardSeparableBlendMode mode) = 0;
    // The stroking and non-stroking alpha; 1 when absent or not a number.
    virtual float GetCA() const = 0;
    virtual void SetCA(float alpha) = 0;
    virtual float Getca() const = 0;
    virtual void Setca(float alpha) = 0;
    virtual bool GetAIS() const = 0;
    virtual void SetAIS(bool alphaIsShape) = 0;
    // The soft-mask dictionary under /SMask (direct or referenced); null for /None and anything else.
    virtual ISoftMask* GetSMask() = 0;
    // Stores the mask's dictionary under /SMask; a mask of another implementation is an internal error.
    virtual void SetSMask(ISoftMask* mask) = 0;
    virtual void RemoveTR() = 0;
    virtual void RemoveTR2() = 0;
    virtual void RemoveHT() = 0;
    virtual Orv::CString GetRI() const = 0;
    virtual void SetRI(const Orv::CString& intent) = 0;
    ~IExtGState() override = default;
};

} // namespace Pagewright
