#pragma once

// The logical structure tree of a document as lines that two independent readers can be compared by:
// one per element in depth-first order ("root", then each element by its object number, d for a direct
// one, with its type, page, attributes and children), then one per parent-tree pair. The wrappers give
// one view; qpdf --json's objects, read by the rules of PDF, the other.

#include "IStructureTreeRootDict.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace StructureTesting
{

using TTreeLines = std::vector<std::string>;

// The tree as the structure wrappers give it.
class CWrapperWalk
{
public:
    TTreeLines Lines(Pagewright::IStructureTreeRootDict& root);
    int Elements() const { return m_elements; }

private:
    void walk(std::vector<Pagewright::IStructureElementDict*> pending);

    TTreeLines m_lines;
    std::set<int> m_seen;
    int m_elements = 0;
};

// The same from qpdf --json=2's "qpdf" objects (the second item of its list): /Type MCR and OBJR are
// references, any other dictionary is an element, a bare integer is a marked-content id.
class CQpdfWalk
{
public:
    explicit CQpdfWalk(const nlohmann::json& objects) : m_objects(objects) {}
    TTreeLines Lines();

private:
    static const nlohmann::json& member(const nlohmann::json& dict, const char* key);
    static bool isRef(const nlohmann::json& value, int* number = nullptr);
    const nlohmann::json& resolve(const nlohmann::json& value) const;
    std::string id(const nlohmann::json& entry) const;
    static std::string type(const nlohmann::json& dict);
    std::vector<const nlohmann::json*> items(const nlohmann::json& value) const;
    std::string owner(const nlohmann::json& dict) const;
    void walk(std::vector<const nlohmann::json*> pending);
    void pairs(const nlohmann::json& tree);
    std::string element(const nlohmann::json& entry) const;

    const nlohmann::json& m_objects;
    TTreeLines m_lines;
    std::set<int> m_seen;
};

// Empty when equal; otherwise the first line where the two differ.
std::string FirstDifference(const TTreeLines& ours, const TTreeLines& qpdf);

} // namespace StructureTesting
