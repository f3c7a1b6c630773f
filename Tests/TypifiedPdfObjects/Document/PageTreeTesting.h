#pragma once

#include "CatalogObjectImpl.h"
#include "PageObjectImpl.h"
#include "TypedTesting.h"

#include <string>

namespace PageTreeTesting
{

// The pages below the node in order, as object numbers ("4 5 6"), walked through the wrappers. Every
// node on the way must hold the pages its /Count says and every kid's /Parent must name its node;
// each breach is appended as "!count n" or "!parent n".
std::string Walk(Pagewright::IPagesObject& node);

// The object number of a tree item.
int Number(Pagewright::IPagesTreeItem* item);

} // namespace PageTreeTesting
